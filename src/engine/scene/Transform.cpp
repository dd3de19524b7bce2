/*
 * Works out world placement by combining local matrices up the parent chain, and looks up children
 * by path and order. The rotation and scale part of a local matrix is cached until a setter marks
 * it stale, while world values are computed on each call, so a moved parent needs no notice to its
 * children. Changes of parent or sibling order go through Scene::Reparent, which keeps lists and
 * counts in step.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

Matrix2D Transform::LocalMatrix() const {
  if (_linearStale) {
    // Rotations about x and y are seen edge-on from the camera: they shrink (and at 180
    // degrees mirror) the object along y and x; z is the in-plane rotation.
    float sx = _localScale.x * std::cos(_localEuler.y * kDeg2Rad);
    float sy = _localScale.y * std::cos(_localEuler.x * kDeg2Rad);
    float rz = _localEuler.z * kDeg2Rad;
    float cz = std::cos(rz), sz = std::sin(rz);
    // With scale 1 and a z rotation of 90 degrees this gives about {0, 1, -1, 0}, which takes (1,
    // 0) to (0, 1).
    _linear[0] = cz * sx;
    _linear[1] = sz * sx;
    _linear[2] = -sz * sy;
    _linear[3] = cz * sy;
    _linearStale = false;
  }
  return {_linear[0], _linear[1], _linear[2], _linear[3], _localPosition.x, _localPosition.y};
}

Matrix2D Transform::WorldMatrix() const {
  Matrix2D m = LocalMatrix();
  // Each parent multiplies from the left, so the innermost transform acts first.
  for (const Transform* p = _parent; p; p = p->_parent) m = p->LocalMatrix() * m;
  return m;
}

Vector3 Transform::position() const {
  Vector2 p = _parent ? _parent->WorldMatrix().Apply(_localPosition.xy()) : _localPosition.xy();
  float z = _localPosition.z;
  // Depths are simply added, unaffected by parent scale: 1 under a parent at 2 gives 3.
  for (const Transform* t = _parent; t; t = t->_parent) z += t->_localPosition.z;
  return {p.x, p.y, z};
}

void Transform::SetPosition(Vector3 world) {
  // Under a parent scaled to zero the inverse is the identity, so the world x and y are stored as
  // they are. The local z is kept.
  Vector2 local = _parent ? _parent->WorldMatrix().Inverse().Apply(world.xy()) : world.xy();
  _localPosition = {local.x, local.y, _localPosition.z};
}

Vector3 Transform::lossyScale() const {
  Matrix2D m = WorldMatrix();
  float z = _localScale.z;
  for (const Transform* t = _parent; t; t = t->_parent) z *= t->_localScale.z;
  return {m.ScaleX(), m.ScaleY(), z};
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  // Read before the move, while the old parents still define it.
  Vector3 world = position();
  gameObject().scene().Reparent(*this, parent, -1);
  if (worldPositionStays) SetPosition(world);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return _children[static_cast<size_t>(index)];
}

// An empty path gives this transform itself. Each step takes the first direct child of that name,
// active or not.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->_children) {
      if (c->gameObject().name() == name) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
  const auto* list = _parent ? &_parent->_children : nullptr;
  if (!list) list = &gameObject().scene().roots();
  auto it = std::find(list->begin(), list->end(), this);
  return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

// Clamped because Reparent takes a negative index to mean the end.
void Transform::SetSiblingIndex(int index) { gameObject().scene().Reparent(*this, _parent, std::max(0, index)); }

void Transform::SetAsLastSibling() { gameObject().scene().Reparent(*this, _parent, -1); }

// A transform counts as a child of itself, as the walk starts there.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t == &other) return true;
  return false;
}

}  // namespace engine
