#pragma once
// Position, rotation and scale of a scene object, and its place in the hierarchy.
// A rotation of 180 degrees about y mirrors horizontally; about z it is an ordinary
// 2D rotation. World positions under the canvas are screen pixels.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/scene/Math.h"

namespace engine {

class GameObject;
class Component;

class Transform {
 public:
  explicit Transform(GameObject& owner) : _gameObject(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *_gameObject; }

  Vector3 localPosition() const { return _localPosition; }
  void SetLocalPosition(Vector3 p) { _localPosition = p; }
  Vector3 localEulerAngles() const { return _localEuler; }
  void SetLocalEulerAngles(Vector3 e) {
    _localEuler = e;
    _linearStale = true;
  }
  Vector3 localScale() const { return _localScale; }
  void SetLocalScale(Vector3 s) {
    _localScale = s;
    _linearStale = true;
  }
  void SetLocalScale(float s) { SetLocalScale(Vector3{s, s, s}); }

  Vector3 position() const;
  void SetPosition(Vector3 world);
  Vector3 lossyScale() const;

  Matrix2D LocalMatrix() const;
  Matrix2D WorldMatrix() const;
  Vector2 TransformPoint(Vector2 local) const { return WorldMatrix().Apply(local); }
  Vector2 InverseTransformPoint(Vector2 world) const { return WorldMatrix().Inverse().Apply(world); }
  // True when the accumulated transform mirrors x (an odd number of y flips or negative scales).
  bool IsMirrored() const { return WorldMatrix().Determinant() < 0; }

  Transform* parent() const { return _parent; }
  // Keeps the local values unless worldPositionStays, which keeps the world position.
  void SetParent(Transform* parent, bool worldPositionStays = false);
  int childCount() const { return static_cast<int>(_children.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return _children; }
  // Path of child names separated by '/', e.g. "bg/prop/ad".
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform& other) const;

  // The object's first laid-out component (its RectTransform), or null.
  Component* laidOut() const { return _laidOut; }
  // Whether this object or any below it has a laid-out component.
  bool HoldsLaidOut() const { return _laidOutBelow > 0; }

 private:
  friend class Scene;
  // What a world matrix reads, first and within 64 bytes (the object begins on a cache
  // line): a walk up the parents touches one line per transform.
  Transform* _parent = nullptr;
  // The rotation and scale part of the local matrix, worked out when they change (it takes
  // three trigonometric calls, and world matrices ask for it up every parent chain).
  mutable float _linear[4] = {1, 0, 0, 1};
  Vector3 _localPosition{};
  mutable bool _linearStale = false;
  Vector3 _localScale{1, 1, 1};
  Vector3 _localEuler{};
  GameObject* _gameObject;
  std::vector<Transform*> _children;
  Component* _laidOut = nullptr;
  uint32_t _laidOutBelow = 0;  // objects of this subtree, itself included, with a laid-out component
  // Components of this subtree, itself included, that may use each frame hook (by the
  // scene's hook index): the hook walks pass over subtrees where none does.
  uint32_t _hooksBelow[3] = {0, 0, 0};
  uint32_t _hooksHere[3] = {0, 0, 0};  // the same for this object's own components
};

}  // namespace engine
