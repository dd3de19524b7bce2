/*
 * Holds a circle's shape and forwards changes to the PhysicsWorld it is attached to. Without a
 * world the setters only store the value, which Attach reads later. OnEnable attaches; OnDisable
 * and OnDestroy detach, whichever comes first.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/services/Services.h"

namespace engine {

Collider2D::Collider2D(float radius, BodyKind kind) : _radius(radius), _kind(kind) {}

void Collider2D::SetRadius(float radius) {
  _radius = radius;
  if (_world) _world->Reshape(*this);
}

void Collider2D::SetOffset(Vector2 offset) {
  _offset = offset;
  if (_world) _world->Reshape(*this);
}

void Collider2D::SetBodyKind(BodyKind kind) {
  // ApplyBodyKind relies on a real change: a repeated kind would enter or leave the dynamic list
  // twice.
  if (_kind == kind) return;
  _kind = kind;
  if (_world) _world->ApplyBodyKind(*this);
}

Vector2 Collider2D::worldCenter() const { return transform().TransformPoint(_offset); }

// The larger axis counts, without its sign: radius 10 at scale (2, -3) gives 30.
float Collider2D::worldRadius() const {
  Vector3 s = transform().lossyScale();
  return _radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

void Collider2D::WorldCircle(Vector2& center, float& radius) const {
  Matrix2D m = transform().WorldMatrix();
  center = m.Apply(_offset);
  radius = _radius * std::max(std::fabs(m.ScaleX()), std::fabs(m.ScaleY()));
}

void Collider2D::OnEnable() {
  if (_world) return;
  if (auto* world = gameObject().scene().services().Find<PhysicsWorld>()) world->Attach(*this);
}

void Collider2D::OnDisable() {
  if (_world) _world->Detach(*this);
}

void Collider2D::OnDestroy() {
  if (_world) _world->Detach(*this);
}

}  // namespace engine
