/*
 * Resolves handles and paths to objects, and passes creation, destruction, activation and
 * attachment on to the scene that does the work. Handles, path searches and creation without a
 * parent go through the scene in use; the rest take the scene from the object or its parent.
 */
#include "engine/scene/GameObject.h"

#include <stdexcept>

#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
Scene& RequireScene() {
  Scene* s = Scene::Current();
  if (!s) throw std::logic_error("no scene is running");
  return *s;
}
}  // namespace

bool ObjectHandle::IsValid() const { return Get() != nullptr; }

GameObject* ObjectHandle::Get() const {
  Scene* s = Scene::Current();
  return s ? s->Resolve(*this) : nullptr;
}

GameObject::GameObject(Scene& scene, std::string name, ObjectHandle handle)
    : _transform(*this), _scene(&scene), _handle(handle), _name(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  Scene& scene = parent ? parent->gameObject().scene() : RequireScene();
  return scene.CreateObject(std::move(name), parent);
}

void GameObject::Destroy(GameObject* object, float delaySeconds) {
  if (!object) return;
  object->scene().Destroy(object, delaySeconds, Time::time());
}

// "/Canvas/Root" loses its slash and splits into the root name "Canvas" and the rest "Root". A
// root that is inactive or lacks an active match is passed over, and the next of the same name is
// tried.
GameObject* GameObject::Find(std::string_view path) {
  Scene* s = Scene::Current();
  if (!s) return nullptr;
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (Transform* root : s->roots()) {
    GameObject& o = root->gameObject();
    if (o.name() != first || !o.activeSelf()) continue;
    if (slash == std::string_view::npos) return &o;
    Transform* t = root->Find(path.substr(slash + 1));
    if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
  }
  return nullptr;
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &_transform; t; t = t->parent()) {
    if (!t->gameObject()._activeSelf) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  bool parentActive = !_transform.parent() || _transform.parent()->gameObject().activeInHierarchy();
  _activeSelf = active;
  // Under an inactive parent only the flag changes: the object was and stays inactive in the
  // hierarchy, so the scene has nothing to act on.
  if (!parentActive) return;
  _scene->ActivationChanged(*this, active);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->_gameObject = this;
  raw->_transform = &_transform;
  _components.push_back(std::move(component));
  // Remembered lookups include "none found", which the new component may make wrong.
  _lookups.clear();
  _scene->ComponentAttached(*raw);
}

}  // namespace engine
