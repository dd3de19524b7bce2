#pragma once
// A box laid out against its parent's rect: anchors (fractions of the parent rect),
// a pivot (fraction of its own rect), a size added to the anchored span and an offset
// of the pivot from the anchors. The canvas's rect is the design area; a parent
// without a RectTransform counts as an empty rect at its origin.
//
// The object's local position follows from these values: the layout is applied when
// they change and again each frame before rendering. Moving the object by other means
// (a tween of its local position) is kept: it shifts anchoredPosition by the same amount.

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class RectTransform final : public Component {
 public:
  RectTransform() : Component(LaidOut{}) {}
  Vector2 anchorMin() const { return _anchorMin; }
  Vector2 anchorMax() const { return _anchorMax; }
  Vector2 pivot() const { return _pivot; }
  Vector2 sizeDelta() const { return _sizeDelta; }
  Vector2 anchoredPosition() const;

  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetSizeDelta(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  // Sets sizeDelta so that the rect has exactly this size with the current anchors.
  void SetSize(Vector2 size);
  // Stretches between the anchors, inset by the two corner offsets (offsetMin is the
  // bottom-left corner's offset from the min anchor, offsetMax the top-right's).
  void SetOffsets(Vector2 offsetMin, Vector2 offsetMax);

  // The rect in the object's own local units, the pivot at the origin.
  Rect rect() const;
  // Bottom-left, top-left, top-right, bottom-right in world units (screen pixels
  // under a canvas).
  void GetWorldCorners(Vector2 corners[4]) const;

  // The parent's rect in the parent's local units.
  Rect ParentRect() const;
  // Recomputes the local position from the anchors.
  void Apply();
  void Awake() override;

 private:
  void AdoptOutsideMove() const;
  Vector2 AnchorReference() const;

  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  Vector2 _sizeDelta{100, 100};
  mutable Vector2 _anchoredPosition{};
  mutable Vector2 _applied{};  // the local position set by the last Apply
  mutable bool _hasApplied = false;
};

}  // namespace engine
