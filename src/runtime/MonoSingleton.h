#pragma once
// Base of scene components that must exist exactly once per engine: `T::instance()` finds
// the one T in the scene of the engine in use or creates an object "[<type name>]" carrying
// it. A second T that wakes up while one is registered takes itself out of the game. The
// registered one is kept with the engine's services, never in a global.
//
// There is one scene for the whole run, so "surviving scene changes" needs nothing here.
// Main thread only.

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/services/Services.h"
#include "runtime/TypeFullName.h"

namespace commons {

template <class T>
class MonoSingleton : public engine::Component {
 public:
  // Null outside play mode (no engine running).
  static T* instance();
  static T* GetInstance() { return instance(); }

  virtual std::string GetObjectName() const { return TypeFullName(typeid(T)); }
  // Runs once, when this component becomes the registered instance.
  virtual void Initialize() {}
  // Runs once, when the registered instance is destroyed.
  virtual void Destroy() {}

  void Awake() override;
  void OnDestroy() override;

 private:
  static T* FindInScene(engine::Scene& scene);
  engine::Services& services() const { return gameObject().scene().services(); }
};

template <class T>
T* MonoSingleton<T>::instance() {
  engine::Scene* scene = engine::Scene::Current();
  if (!engine::Engine::Current() || !scene) return nullptr;
  if (T* registered = scene->services().Find<T>()) return registered;
  T* found = FindInScene(*scene);
  if (!found) {
    engine::GameObject* object = engine::GameObject::Create("[" + TypeFullName(typeid(T)) + "]");
    found = object->AddComponent<T>();
  }
  scene->services().Set<T>(found);
  return found;
}

template <class T>
T* MonoSingleton<T>::FindInScene(engine::Scene& scene) {
  std::vector<engine::GameObject*> objects;
  scene.CollectActive(objects);
  for (engine::GameObject* object : objects) {
    if (object->IsDestroying()) continue;
    if (T* t = object->GetComponent<T>(); t && t->enabled()) return t;
  }
  return nullptr;
}

template <class T>
void MonoSingleton<T>::Awake() {
  T* self = static_cast<T*>(this);
  T* registered = services().template Find<T>();
  if (registered && registered != self) {
    // The engine cannot remove a single component: a duplicate alone on its object takes
    // the object with it, otherwise it only switches itself off.
    SetEnabled(false);
    if (gameObject().components().size() == 1) engine::GameObject::Destroy(&gameObject());
    return;
  }
  if (registered == self) return;
  services().Set(self);
  Initialize();
}

template <class T>
void MonoSingleton<T>::OnDestroy() {
  // Only the registered one: a duplicate going away must not unregister the survivor.
  T* self = static_cast<T*>(this);
  if (services().template Find<T>() != self) return;
  Destroy();
  services().Unset(self);
}

}  // namespace commons
