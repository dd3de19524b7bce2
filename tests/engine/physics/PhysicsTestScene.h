#pragma once
// A small field of circles for the physics tests: an engine with a physics world, and
// listeners that write down, by their own id, the name of every object they start
// touching. The record lives outside the objects so it survives their destruction.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace physics_test {

using Heard = std::map<std::string, std::vector<std::string>>;

class ContactLog : public engine::Component {
 public:
  ContactLog(Heard& heard, std::string id) : _heard(&heard), _id(std::move(id)) {}
  void OnTriggerEnter2D(engine::Collider2D& other) override {
    (*_heard)[_id].push_back(other.gameObject().name());
    if (onContact) onContact(other);
  }
  std::function<void(engine::Collider2D&)> onContact;

 private:
  Heard* _heard;
  std::string _id;
};

class PhysicsTestScene {
 public:
  PhysicsTestScene() { InstallWorld(); }

  void InstallWorld() {
    engine.SetPhysics(std::make_unique<engine::PhysicsWorld>(engine.scene()));
    world = static_cast<engine::PhysicsWorld*>(engine.physics());
  }

  // A circle listened to under its own name.
  engine::GameObject* Circle(const std::string& name, engine::Vector2 at, float radius,
                             engine::BodyKind kind = engine::BodyKind::DynamicFrozen,
                             engine::Transform* parent = nullptr) {
    auto* o = engine::GameObject::Create(name, parent);
    o->transform().SetLocalPosition(at);
    o->AddComponent<engine::Collider2D>(radius, kind);
    o->AddComponent<ContactLog>(heard, name);
    return o;
  }

  const std::vector<std::string>& HeardBy(const std::string& id) { return heard[id]; }

  // Exactly one fixed step per frame.
  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) engine.Step(engine::Time::fixedDeltaTime());
  }

  engine::Engine engine;
  engine::PhysicsWorld* world = nullptr;
  Heard heard;
};

}  // namespace physics_test
