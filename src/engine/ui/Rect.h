/*
 * Holds a rectangle as corner and size, with the edge, containment and overlap arithmetic that
 * layout and hit testing share.
 */
#pragma once
// An axis-aligned rectangle, y up: (x, y) is the bottom-left corner.

#include <algorithm>

#include "engine/scene/Math.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 min() const { return {x, y}; }
  constexpr Vector2 max() const { return {x + width, y + height}; }
  constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
  constexpr Vector2 size() const { return {width, height}; }
  // Both edges count as inside, so two rects that touch both contain a point on their shared edge.
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  constexpr bool Empty() const { return width <= 0 || height <= 0; }
  constexpr bool operator==(const Rect&) const = default;

  // The corners are not sorted: lo beyond hi gives a negative size, which Empty() reports.
  static constexpr Rect MinMax(Vector2 lo, Vector2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
  // Empty (zero size) when the two do not overlap.
  static Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Spans 0..10 and 20..30 give x0 = 20 and x1 = 10; the clamp turns -10 into width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
};

}  // namespace engine
