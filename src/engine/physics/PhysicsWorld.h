#pragma once
// The Box2D world behind every Collider2D. World positions are screen pixels; Box2D
// works in metres, so it sees them divided by kPixelsPerMetre (a 1080-pixel screen is
// about 11 m wide, well inside the sizes Box2D is tuned for).
//
//   engine.SetPhysics(std::make_unique<PhysicsWorld>(engine.scene()));
//
// Each fixed step: bodies jump to their objects, Box2D steps, then each new touch is
// told to both objects. Callbacks may destroy, deactivate or disable anything; a body
// that goes away hears nothing more from that step.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/scene/Math.h"
#include "engine/scene/Scene.h"

class b2World;

namespace engine {

class Collider2D;

class PhysicsWorld : public IPhysics, public SceneObserver {
 public:
  static constexpr float kPixelsPerMetre = 100.0f;

  // Gives bodies to the colliders already enabled in the scene.
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world new colliders of its scene join: the one made last for that scene and still
  // alive. Current() is the one of the engine in use on this thread.
  static PhysicsWorld* Current();

  void Step(float dt) override;

  // Colliders of live objects whose circles overlap the given one (world pixels), as the
  // objects stand now rather than at the last step.
  std::vector<Collider2D*> OverlapCircle(Vector2 point, float radius);
  size_t bodyCount() const { return _colliders.size(); }

  void OnObjectDeactivated(GameObject& object) override;
  void OnObjectDestroyed(GameObject& object) override;

  // For Collider2D's enable and disable hooks.
  void Attach(Collider2D& collider);
  void Detach(Collider2D& collider);
  void ApplyBodyKind(Collider2D& collider);

 private:
  void SyncBodies();
  void Deliver();
  void DetachAll(GameObject& object);
  Collider2D* Live(uint32_t serial) const;
  // False once either collider has gone, so the caller stops delivering this pair.
  bool Tell(uint32_t listener, uint32_t other);

  Scene& _scene;
  ContactRecorder _recorder;
  std::unique_ptr<b2World> _world;
  std::vector<Collider2D*> _colliders;
  std::unordered_map<uint32_t, Collider2D*> _bySerial;
  uint32_t _nextSerial = 1;
  std::vector<ContactPair> _delivering;  // reused between steps
};

}  // namespace engine
