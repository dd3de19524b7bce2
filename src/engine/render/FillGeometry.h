#pragma once
// The triangles an image covers: the whole rect, or the filled part of it. Positions
// are in the image's local units; uv runs 0..1 across the sprite with v = 0 at its top
// row, as bitmaps are stored.

#include <vector>

#include "engine/scene/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"

namespace engine {

struct MeshVertex {
  Vector2 position;
  Vector2 uv;
};

class FillGeometry {
 public:
  // Three vertices per triangle; empty when nothing shows (fill amount 0, empty rect).
  static std::vector<MeshVertex> Build(const Rect& rect, const ImageFill& fill);

  static std::vector<MeshVertex> Quad(const Rect& rect);
  static std::vector<MeshVertex> Horizontal(const Rect& rect, float amount, int origin);
  static std::vector<MeshVertex> Radial360(const Rect& rect, float amount, int origin, bool clockwise);

  // Total area of a triangle list (for checks and tests).
  static float Area(const std::vector<MeshVertex>& triangles);
};

}  // namespace engine
