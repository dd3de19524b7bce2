#pragma once
// The software renderer's own pixel pipeline: draws premultiplied pictures (the art's own
// format, so nothing is converted on the way) into a 32-bit xRGB frame, with SDL's blend
// arithmetic (source over, colour and alpha modulation). Pictures are placed by an affine
// map and cut to convex polygons, so one routine draws straight, scaled, mirrored and
// rotated sprites and the pie slices of radial fills.
//
// A pixel belongs to a polygon when its centre lies inside (left and top edges included,
// right and bottom excluded), so polygons that share an edge never draw a pixel twice.
// Straight pictures are sampled bilinearly with edge texels repeated; turned ones take the
// texel under each pixel centre (as SDL's software triangles do, and three times cheaper); a
// picture that lands on whole pixels at its own size is copied texel for texel.

#include <cstdint>
#include <vector>

namespace engine {

struct PixelModulate;
struct PixelRows;

// Premultiplied ARGB32, rows top to bottom (cairo's CAIRO_FORMAT_ARGB32).
struct PixelSource {
  const uint32_t* pixels = nullptr;
  int width = 0, height = 0;
  int pitch = 0;        // pixels from one row to the next
  bool opaque = false;  // every alpha is 255: drawn without blending where the tint allows
  // Where the picture is not clear, when known: per row the first and one past the last
  // texel that is not fully transparent (equal when the row is clear), and the box of all
  // of them. Clear texels are never visited.
  const uint16_t* rowSpans = nullptr;  // 2 per row
  int boxX0 = 0, boxY0 = 0, boxX1 = 0, boxY1 = 0;
  // The box's corners cut off: bounds of x + y and x - y over those texels' squares, so a
  // turned round part is not visited in the clear corners of its box.
  int sumMin = 0, sumMax = 0, diffMin = 0, diffMax = 0;
  // Every texel the same (a plain white shape to be tinted): drawn as that colour.
  bool uniform = false;
  uint32_t uniformColour = 0;

  // Works out the spans, the box and whether the picture is uniform; `spans` holds the
  // spans afterwards.
  void Survey(std::vector<uint16_t>& spans);
};

// xRGB32 (the top byte is ignored and written as 0xFF).
struct PixelTarget {
  uint32_t* pixels = nullptr;
  int width = 0, height = 0;
  int pitch = 0;
};

// No member initialisers: the compositor keeps arrays of these as scratch on every polygon,
// and `{}` still zeroes one.
struct PixelPoint {
  double x, y;
};

// x' = a x + c y + tx, y' = b x + d y + ty.
struct PixelAffine {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  PixelPoint Apply(PixelPoint p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  PixelAffine Inverse() const;
};

// A colour to multiply the picture by, straight alpha in 0..1 (white and opaque: unchanged).
struct PixelTint {
  float r = 1, g = 1, b = 1, a = 1;
};

class PixelCompositor {
 public:
  explicit PixelCompositor(PixelTarget target = {});

  void SetTarget(PixelTarget target);
  const PixelTarget& target() const { return _target; }
  // Half-open pixel box every draw is cut to; the whole target when none is set.
  void SetClip(int x0, int y0, int x1, int y1);
  void ClearClip();

  // The row kernels to draw with (the fastest the CPU runs unless told otherwise; tests hold
  // each set to the others).
  void SetRows(const PixelRows& rows) { _rows = &rows; }

  void Fill(uint32_t rgb);
  // Covers a convex polygon of `count` points (target pixels, y down, either winding). Each
  // covered pixel samples `source` where `toTexel` sends the pixel centre (texel centres sit
  // at +0.5), tints it and blends it over the target; without a source the tint is drawn.
  void FillPolygon(const PixelPoint* points, int count, const PixelSource* source, const PixelAffine& toTexel,
                   PixelTint tint);

 private:
  bool CopyAligned(const PixelPoint* points, int count, const PixelSource& source, const PixelAffine& toTexel,
                   const PixelModulate& m);
  struct SpanPlan;
  void Span(int y, int x0, int x1, const SpanPlan& plan);

  const PixelRows* _rows;
  PixelTarget _target;
  int _clipX0 = 0, _clipY0 = 0, _clipX1 = 0, _clipY1 = 0;
  bool _clipped = false;
};

}  // namespace engine
