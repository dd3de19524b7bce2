#pragma once
// A circle that reports when it starts touching another one. The body follows its
// object: code and tweens move objects, physics never moves them back.
//
//   auto* c = alien->AddComponent<Collider2D>(48.0f, BodyKind::Kinematic);
//
// Every enabled component of both objects hears OnTriggerEnter2D once per touch.

#include <cstddef>
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

class PhysicsWorld;

enum class BodyKind {
  // Dynamic, but frozen: no gravity, no rotation, no velocity. It touches everything.
  DynamicFrozen,
  // Moved by code; two kinematic bodies never touch each other (only a dynamic body's
  // search finds its touches), which keeps a field of crossing aliens cheap.
  Kinematic,
};

class Collider2D : public Component {
 public:
  explicit Collider2D(float radius = 0.5f, BodyKind kind = BodyKind::DynamicFrozen);

  // In the object's local units; the body's radius is this times the larger axis of the
  // object's world scale.
  float radius() const { return _radius; }
  void SetRadius(float radius);
  // Centre of the circle in the object's local units.
  Vector2 offset() const { return _offset; }
  void SetOffset(Vector2 offset);
  // Contacts never push bodies apart whatever this says; it marks the templates'
  // intent and is reported to the game as it stands.
  bool isTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool isTrigger) { _isTrigger = isTrigger; }
  BodyKind bodyKind() const { return _kind; }
  // A body that changes kind starts its contacts afresh.
  void SetBodyKind(BodyKind kind);

  // Where the circle is now in world pixels, from the object's current transform.
  Vector2 worldCenter() const;
  float worldRadius() const;
  // Both at once, from one walk up the parents.
  void WorldCircle(Vector2& center, float& radius) const;
  bool hasBody() const { return _world != nullptr; }

  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;

 private:
  friend class PhysicsWorld;

  float _radius;
  Vector2 _offset{};
  bool _isTrigger = false;
  BodyKind _kind;

  // Kept by the world the body belongs to.
  PhysicsWorld* _world = nullptr;
  uint32_t _serial = 0;     // names this body in contact records, by age; 0 when there is none
  size_t _slot = 0;         // index in the world's list of bodies
  size_t _dynamicSlot = 0;  // index in its list of dynamic ones, when dynamic
};

}  // namespace engine
