#pragma once
// The world behind every Collider2D: Box2D's broad-phase tree holds each circle, and each
// fixed step finds which pairs started touching. World positions are screen pixels; the
// tree works in metres, so it sees them divided by kPixelsPerMetre (a 1080-pixel screen is
// about 11 m wide, well inside the sizes Box2D is tuned for).
//
//   engine.SetPhysics(std::make_unique<PhysicsWorld>(engine.scene()));
//
// Each fixed step: bodies jump to their objects, then each new touch is told to both
// objects, pairs in the order of their bodies' age. Callbacks may destroy, deactivate or
// disable anything; a body that goes away hears nothing more from that step.
//
// Only pairs with a dynamic body can touch, and a field holds hundreds of kinematic aliens
// crossing one another but a single dynamic avatar: the search starts from the dynamic
// bodies, so overlapping aliens cost nothing (a general pair search would find every one
// of their overlaps, which grow with the square of the field's density).

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/Math.h"
#include "engine/scene/Scene.h"

class b2DynamicTree;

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
  // objects stand now rather than at the last step, oldest body first.
  std::vector<Collider2D*> OverlapCircle(Vector2 point, float radius);
  size_t bodyCount() const { return _bodies.size(); }
  // Pairs touching at the last step.
  size_t touchingCount() const { return _touching.size(); }

  void OnObjectDeactivated(GameObject& object) override;
  void OnObjectDestroyed(GameObject& object) override;

  // For Collider2D's enable and disable hooks.
  void Attach(Collider2D& collider);
  void Detach(Collider2D& collider);
  void ApplyBodyKind(Collider2D& collider);
  void Reshape(Collider2D& collider);

 private:
  void SyncBodies();
  void FindTouching();
  void Deliver();
  void DetachAll(GameObject& object);
  Collider2D* Live(uint32_t serial) const;
  // False once either collider has gone, so the caller stops delivering this pair.
  bool Tell(uint32_t listener, uint32_t other);
  void AddDynamic(Collider2D& collider);
  void RemoveDynamic(Collider2D& collider);

  // What a step reads of each body, side by side: a step over a field of aliens then reads
  // one list in order and each alien's transform, not the colliders too.
  struct Body {
    Collider2D* collider;
    const Transform* transform;
    Vector2 offset;  // the collider's circle in its object's units
    float radius;
    Vector2 syncedCenter;  // pixels, as of the last step
    float syncedRadius;
    Vector2 centreMetres;  // the same in the tree's units
    float radiusMetres;
    int32_t proxy;  // the circle's box in the tree
    uint32_t serial;
    bool dynamic;
  };
  Body& BodyOf(const Collider2D& collider);

  Scene& _scene;
  std::unique_ptr<b2DynamicTree> _tree;
  std::vector<Body> _bodies;
  std::vector<Collider2D*> _dynamic;  // the bodies a search starts from
  std::unordered_map<uint32_t, Collider2D*> _bySerial;
  uint32_t _nextSerial = 1;
  // Touching pairs as (older serial << 32 | newer serial), sorted: those of the last step
  // and, while a step runs, those of this one.
  std::vector<uint64_t> _touching, _touchingNow;
  std::vector<uint64_t> _begun;  // reused between steps
};

}  // namespace engine
