#pragma once
// The first component of a type anywhere in the running scene, active or not: how the
// tools find the field, the avatar's controller and the like without being injected.

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

class SceneSearch {
 public:
  template <class T>
  static T* First() {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    for (engine::Transform* root : scene->roots()) {
      if (auto* found = root->gameObject().template GetComponentInChildren<T>(true)) return found;
    }
    return nullptr;
  }
};
