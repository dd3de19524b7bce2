#pragma once
// The drawing kit shared by every painter of the art library: colours, a cairo surface
// that turns into an engine::Bitmap, and the few shapes and finishes (soft shading, gloss,
// outline, glow) that give the game its look. Internal to src/art.

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/resources/Bitmap.h"

namespace art {

struct Rgba {
  double r = 0, g = 0, b = 0, a = 1;
};

// h in degrees (wraps), s and v in 0..1.
Rgba Hsv(double h, double s, double v, double a = 1.0);
Rgba Mix(const Rgba& a, const Rgba& b, double t);
Rgba Lighter(const Rgba& c, double t);
Rgba Darker(const Rgba& c, double t);
Rgba WithAlpha(const Rgba& c, double a);

// Deterministic per-picture randomness, so the same art comes out on every run.
class Rng {
 public:
  explicit Rng(uint64_t seed) : _state(seed * 0x9E3779B97F4A7C15ULL + 0x632BE59BD9B4E019ULL) {}
  uint64_t Next();
  double Uniform(double lo, double hi);  // [lo, hi)
  int Int(int lo, int hiExclusive);

 private:
  uint64_t _state;
};

// An ARGB32 cairo image surface with its context, drawing straight into the pixels of the
// bitmap it hands over at the end.
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return _cr; }
  cairo_surface_t* surface() const { return _surface; }
  int width() const { return _width; }
  int height() const { return _height; }
  // Hands the pixels over without a copy; the canvas is finished and draws no more.
  engine::Bitmap ToBitmap();

 private:
  void Finish();

  int _width;
  int _height;
  std::vector<uint32_t> _pixels;
  cairo_surface_t* _surface;
  cairo_t* _cr;
};

// Wraps a bitmap as a cairo source surface without copying; the bitmap must outlive it and
// cairo only reads from it. Release with cairo_surface_destroy.
cairo_surface_t* SurfaceOf(const engine::Bitmap& bitmap);

// Paints `bitmap` with its pixel (pivotX, pivotY) at (x, y), rotated by `angle` radians
// (cairo's clockwise sense), scaled and optionally mirrored about its vertical axis.
void PaintBitmap(cairo_t* cr, const engine::Bitmap& bitmap, double x, double y, double pivotX, double pivotY,
                 double angle = 0, double scale = 1, bool flipX = false, double alpha = 1);

void SetColor(cairo_t* cr, const Rgba& c);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0);
// A closed smooth curve through the points (Catmull-Rom turned into Béziers).
void SmoothClosedPath(cairo_t* cr, const double* xs, const double* ys, int count);

// Fills the current path (kept) with a radial light-to-dark shading around (cx, cy).
void ShadedFill(cairo_t* cr, double cx, double cy, double radius, const Rgba& base, double lightness = 0.45);
// Strokes the current path (kept) with round joins.
void Outline(cairo_t* cr, const Rgba& color, double width);
// A soft white highlight ellipse, strongest at its top.
void Gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.55);
// A radial halo of `color` fading to transparent.
void Glow(cairo_t* cr, double cx, double cy, double inner, double outer, const Rgba& color);
// Strokes the current path (kept) several times, wide and faint to narrow and strong.
void StrokeGlow(cairo_t* cr, const Rgba& color, double width, int steps = 6);

// A cairo font face found through fontconfig by family, language and weight. Keep the
// returned face referenced while it is in use; release with cairo_font_face_destroy.
cairo_font_face_t* FindFont(const std::string& family, const std::string& lang, bool bold);

// Bold text centred on (cx, cy) with a dark outline and a light top shine.
void BoldLabel(cairo_t* cr, const std::string& text, double cx, double cy, double size, const Rgba& fill,
               const Rgba& outline, double outlineWidth, const std::string& lang = "en");

}  // namespace art
