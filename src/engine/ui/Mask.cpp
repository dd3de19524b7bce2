/*
 * Turns a mask's local rectangle into an upright screen rectangle by transforming its corners and
 * taking their extremes.
 */
#include "engine/ui/Mask.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Rect Mask::ScreenClip() const {
  Rect local;
  if (auto* rt = gameObject().GetComponent<RectTransform>()) {
    local = rt->rect();
  } else if (auto* g = gameObject().GetComponent<Graphic>()) {
    local = g->localRect();
  }
  Matrix2D m = transform().WorldMatrix();
  // All four corners are needed: under rotation any of them may be outermost. A 100-unit square
  // turned 45 degrees gives a box about 141 wide.
  Vector2 c[4] = {m.Apply(local.min()), m.Apply({local.xMin(), local.yMax()}), m.Apply(local.max()),
                  m.Apply({local.xMax(), local.yMin()})};
  Vector2 lo = c[0], hi = c[0];
  for (const Vector2& p : c) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return Rect::MinMax(lo, hi);
}

}  // namespace engine
