/*
 * Computes a box's size and local position from its parent's rect, looking up the parent chain on
 * demand. Setters change the layout values and then call Apply, which writes the position to the
 * transform and remembers it. The remembered position is later compared with the transform's, so
 * that a move made elsewhere is folded into the anchored position.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

Vector2 RectTransform::anchoredPosition() const {
  AdoptOutsideMove();
  return _anchoredPosition;
}

void RectTransform::SetAnchorMin(Vector2 v) {
  AdoptOutsideMove();
  _anchorMin = v;
  Apply();
}

void RectTransform::SetAnchorMax(Vector2 v) {
  AdoptOutsideMove();
  _anchorMax = v;
  Apply();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  AdoptOutsideMove();
  _anchorMin = min;
  _anchorMax = max;
  Apply();
}

void RectTransform::SetPivot(Vector2 v) {
  AdoptOutsideMove();
  _pivot = v;
  Apply();
}

void RectTransform::SetSizeDelta(Vector2 v) {
  AdoptOutsideMove();
  _sizeDelta = v;
  Apply();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  _anchoredPosition = v;
  _hasApplied = false;  // an explicit position wins over any outside move
  Apply();
}

void RectTransform::SetSize(Vector2 size) {
  Vector2 span = ParentRect().size();
  // rect() adds the anchored span back, so it is taken off here. With a parent 800 wide, anchors 0
  // and 1 and a wanted width of 600, the delta is -200.
  SetSizeDelta({size.x - span.x * (_anchorMax.x - _anchorMin.x), size.y - span.y * (_anchorMax.y - _anchorMin.y)});
}

void RectTransform::SetOffsets(Vector2 offsetMin, Vector2 offsetMax) {
  Vector2 size = offsetMax - offsetMin;
  _sizeDelta = size;
  // The anchored position places the pivot, not the corner. Offsets 10 and -30 give size -40, and
  // a pivot of 0.5 puts it at 10 - 20 = -10.
  _anchoredPosition = {offsetMin.x + size.x * _pivot.x, offsetMin.y + size.y * _pivot.y};
  _hasApplied = false;
  Apply();
}

Rect RectTransform::ParentRect() const {
  Transform* parent = transform().parent();
  if (!parent) return {};
  // A parent's own layout rect takes precedence over the canvas design area.
  if (auto* prt = static_cast<RectTransform*>(parent->laidOut())) return prt->rect();
  if (parent->gameObject().GetComponent<Canvas>()) return Canvas::designRect();
  return {};
}

Rect RectTransform::rect() const {
  Vector2 span = ParentRect().size();
  float w = span.x * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x;
  float h = span.y * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y;
  return {-_pivot.x * w, -_pivot.y * h, w, h};
}

void RectTransform::GetWorldCorners(Vector2 corners[4]) const {
  Rect r = rect();
  Matrix2D m = transform().WorldMatrix();
  corners[0] = m.Apply({r.xMin(), r.yMin()});
  corners[1] = m.Apply({r.xMin(), r.yMax()});
  corners[2] = m.Apply({r.xMax(), r.yMax()});
  corners[3] = m.Apply({r.xMax(), r.yMin()});
}

void RectTransform::AdoptOutsideMove() const {
  // Until the first Apply there is no written position to compare with.
  if (!_hasApplied) return;
  Vector2 now = transform().localPosition().xy();
  if (now == _applied) return;
  // If Apply wrote x = 100 and a tween moved it to 130, an anchored x of 20 becomes 50.
  _anchoredPosition = _anchoredPosition + (now - _applied);
  _applied = now;
}

Vector2 RectTransform::AnchorReference() const {
  Rect parent = ParentRect();
  // The pivot sits at the same fraction of the anchor span as of the rect itself.
  float ax = _anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x;
  float ay = _anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y;
  return {parent.x + parent.width * ax, parent.y + parent.height * ay};
}

void RectTransform::Awake() {
  // An object that already has a place keeps it.
  _anchoredPosition = transform().localPosition().xy() - AnchorReference();
  Apply();
}

void RectTransform::Apply() {
  // Must come before the position is computed, or the write below would undo the outside move.
  AdoptOutsideMove();
  Vector2 local = AnchorReference() + _anchoredPosition;
  Transform& t = transform();
  t.SetLocalPosition({local.x, local.y, t.localPosition().z});
  _applied = local;
  _hasApplied = true;
}

}  // namespace engine
