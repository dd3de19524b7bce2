#pragma once
// Puts a frame's pictures on the screen, back to front. The SDL renderer has two: one that
// draws every pixel itself when SDL's renderer is the software one (SoftwarePainter), and
// one that hands batched triangles to an accelerated renderer (GeometryPainter).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"

namespace engine {

class Sprite;

// One picture: a sprite (a plain rectangle of the colour when null) stretched over `rect`
// (local units), placed on screen by `world` (local units to screen pixels, y up), whole
// or partly filled, tinted by `color`.
struct PaintItem {
  const Sprite* sprite = nullptr;
  Matrix2D world;
  Rect rect;
  ImageFill fill;
  Color color = Color::white();
  bool clipped = false;
  Rect clip;          // screen pixels, y up
  bool snap = false;  // an unrotated picture lands on whole pixels (text stays crisp)
};

class FramePainter {
 public:
  virtual ~FramePainter() = default;
  // Starts a frame of the window's current size, cleared to `clear`.
  virtual void Begin(Color clear, int width, int height) = 0;
  virtual void Paint(const PaintItem& item) = 0;
  // Everything painted is on the renderer's target; overlays and the present follow.
  virtual void End() = 0;
  // The frame as it was presented, as opaque ARGB8888 rows top to bottom; false when the
  // painter cannot read it back (then the caller paints it again and reads before presenting).
  virtual bool ReadPresented(std::vector<uint32_t>& pixels, int& width, int& height) = 0;
  // Textures made in the last frame (for checking that idle screens make none).
  virtual int texturesMade() const = 0;
  // Gets a sprite ready to be drawn (learnt, uploaded) before a screen first shows it.
  virtual void Prepare(const Sprite& sprite) = 0;
  // What it keeps besides the sprites' own pictures, for the memory report.
  virtual std::string MemoryUse() const { return {}; }
};

// The clip rectangle in SDL's terms: y down, whole pixels covering every touched pixel.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  static PixelBox FromClip(const Rect& clip, int screenHeight);
};

}  // namespace engine
