#pragma once
// A node of the scene: name, tag, active flag, transform and components. Objects are
// owned by the scene; hold an ObjectHandle (or a Ref) to keep a reference across frames.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

// On a cache line of its own, transform first: walks over a large field read the
// transforms of thousands of objects each frame.
class GameObject {
 public:
  // Creates an active object under `parent` (a root object of the scene in use when null).
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  // Marks the object and its children for destruction at the end of the frame, or
  // after `delaySeconds` of game time.
  static void Destroy(GameObject* object, float delaySeconds = 0);
  // Finds an active object of the scene in use by path from a root, e.g. "Canvas/Root".
  static GameObject* Find(std::string_view path);

  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  ObjectHandle handle() const { return _handle; }
  // The scene that owns this object.
  Scene& scene() const { return *_scene; }
  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return _tag == tag; }

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool IsDestroying() const { return _destroying; }

  Transform& transform() { return _transform; }
  const Transform& transform() const { return _transform; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    raw->_unusedHooks |= Component::UnusedHooksOf<T>();
    Attach(std::move(owned));
    return raw;
  }
  // Remembers what it found per type (also that there is none), so asking every frame costs
  // a pointer comparison; adding a component forgets it all.
  template <class T>
  T* GetComponent() const {
    const void* type = &typeid(T);
    for (const auto& [known, found] : _lookups) {
      if (known == type) return static_cast<T*>(found);
    }
    T* found = nullptr;
    for (auto& c : _components) {
      if ((found = dynamic_cast<T*>(c.get()))) break;
    }
    _lookups.emplace_back(type, found);
    return found;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

 private:
  friend class Scene;
  GameObject(Scene& scene, std::string name, ObjectHandle handle);
  void Attach(std::unique_ptr<Component> component);

  Transform _transform;
  Scene* _scene;
  ObjectHandle _handle;
  bool _activeSelf = true;
  bool _destroying = false;
  std::string _name;
  std::string _tag = "Untagged";
  std::vector<std::unique_ptr<Component>> _components;
  mutable std::vector<std::pair<const void*, void*>> _lookups;  // type -> what GetComponent found
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (Transform* child : _transform.children()) {
    if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  std::vector<const GameObject*> stack{this};
  while (!stack.empty()) {
    const GameObject* o = stack.back();
    stack.pop_back();
    if (!includeInactive && !o->activeInHierarchy()) continue;
    o->GetComponents<T>(out);
    auto& ch = o->_transform.children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
  return out;
}

}  // namespace engine
