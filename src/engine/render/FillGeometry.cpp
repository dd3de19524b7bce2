/*
 * Builds triangle lists for whole, horizontally filled and radially filled images. Build picks the
 * shape, and At gives each vertex its uv from its place in the full rect, so a partial fill crops
 * the sprite instead of squeezing it. The functions keep no state.
 */
#include "engine/render/FillGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

// Flips v because local y runs up while sprite rows run down; a zero-sized side yields 0 instead
// of dividing by zero.
MeshVertex At(const Rect& rect, Vector2 p) {
  float u = rect.width > 0 ? (p.x - rect.x) / rect.width : 0;
  float v = rect.height > 0 ? 1 - (p.y - rect.y) / rect.height : 0;
  return {p, {u, v}};
}

// Where a ray from the rect's centre at `degrees` (counter-clockwise from +x) leaves it.
Vector2 OnBorder(const Rect& rect, float degrees) {
  float rad = degrees * kDeg2Rad;
  float dx = std::cos(rad), dy = std::sin(rad);
  float hw = rect.width / 2, hh = rect.height / 2;
  // A ray almost parallel to an axis never reaches that pair of sides, so infinity lets the other
  // pair decide.
  float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : INFINITY;
  float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : INFINITY;
  float t = std::min(tx, ty);
  Vector2 c = rect.center();
  // The clamp removes rounding that would put a point just outside the rect and its uv outside
  // 0..1.
  return {std::clamp(c.x + dx * t, rect.xMin(), rect.xMax()), std::clamp(c.y + dy * t, rect.yMin(), rect.yMax())};
}

}  // namespace

std::vector<MeshVertex> FillGeometry::Quad(const Rect& rect) {
  if (rect.Empty()) return {};
  MeshVertex bl = At(rect, rect.min()), tl = At(rect, {rect.xMin(), rect.yMax()});
  MeshVertex tr = At(rect, rect.max()), br = At(rect, {rect.xMax(), rect.yMin()});
  return {bl, tl, tr, bl, tr, br};
}

std::vector<MeshVertex> FillGeometry::Horizontal(const Rect& rect, float amount, int origin) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (rect.Empty() || amount <= 0) return {};
  float w = rect.width * amount;
  float x0 = origin == ImageFill::kRight ? rect.xMax() - w : rect.xMin();
  Rect part{x0, rect.y, w, rect.height};
  auto tris = Quad(part);
  // Quad spread uv over the part alone, so it is redone against the full rect: a quarter filled
  // from the left gets u from 0 to 0.25.
  for (auto& v : tris) v.uv = At(rect, v.position).uv;
  return tris;
}

std::vector<MeshVertex> FillGeometry::Radial360(const Rect& rect, float amount, int origin, bool clockwise) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (rect.Empty() || amount <= 0) return {};
  if (amount >= 1) return Quad(rect);
  static constexpr std::array<float, 4> kOriginAngle = {-90, 0, 90, 180};  // bottom, right, top, left
  const float start = kOriginAngle[static_cast<size_t>(std::clamp(origin, 0, 3))];
  const float dir = clockwise ? -1.0f : 1.0f;
  const float sweep = 360.0f * amount;

  // The border path from the start angle to the end angle passes the corners in between.
  Vector2 c = rect.center();
  // Angles here are degrees travelled from the start in the fill direction. For a square filled
  // 0.25 clockwise from the bottom, the sweep is 90 and only the bottom-left corner, at 45, lies
  // inside, giving steps 0, 45, 90 and two triangles.
  std::vector<float> steps{0};
  for (Vector2 corner :
       {rect.min(), rect.max(), Vector2{rect.xMin(), rect.yMax()}, Vector2{rect.xMax(), rect.yMin()}}) {
    float angle = std::atan2(corner.y - c.y, corner.x - c.x) / kDeg2Rad;
    // Adding 720 keeps the fmod operand positive, so the result lands in 0 to 360 for both
    // directions.
    float delta = std::fmod((angle - start) * dir + 720.0f, 360.0f);
    if (delta > 1e-4f && delta < sweep) steps.push_back(delta);
  }
  std::sort(steps.begin(), steps.end());
  steps.push_back(sweep);

  std::vector<MeshVertex> tris;
  MeshVertex centre = At(rect, c);
  for (size_t i = 0; i + 1 < steps.size(); ++i) {
    tris.push_back(centre);
    tris.push_back(At(rect, OnBorder(rect, start + dir * steps[i])));
    tris.push_back(At(rect, OnBorder(rect, start + dir * steps[i + 1])));
  }
  return tris;
}

std::vector<MeshVertex> FillGeometry::Build(const Rect& rect, const ImageFill& fill) {
  // A simple image ignores the fill amount and method.
  if (fill.type == ImageType::Simple) return Quad(rect);
  if (fill.method == FillMethod::Horizontal) return Horizontal(rect, fill.amount, fill.origin);
  return Radial360(rect, fill.amount, fill.origin, fill.clockwise);
}

float FillGeometry::Area(const std::vector<MeshVertex>& triangles) {
  float area = 0;
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    Vector2 a = triangles[i].position, b = triangles[i + 1].position, c = triangles[i + 2].position;
    // The absolute value makes winding irrelevant, as clockwise and counter-clockwise fans wind
    // oppositely.
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return area;
}

}  // namespace engine
