/*
 * Supplies the colour maths, random numbers, pixel surface, shapes and finishes that the painters
 * combine. A Canvas lets cairo draw into a vector it owns, and ToBitmap ends the drawing and gives
 * that vector away. The path functions only add to the current path; ShadedFill, Outline and
 * StrokeGlow paint it and keep it, so layers can be stacked, while Gloss, Glow and BoldLabel throw
 * it away. Font faces are cached and shared under a lock.
 */
#include "art/Canvas.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <stdexcept>

namespace art {

// The hue picks one of six 60-degree sectors; c is the strongest channel, x the middle one, and m
// lifts all three to the wanted brightness. Hsv(140, 0.75, 0.85) gives c = 0.6375 and x = m =
// 0.2125 in sector 2, so the result is (0.2125, 0.85, 0.425).
Rgba Hsv(double h, double s, double v, double a) {
  h = std::fmod(h, 360.0);
  // fmod keeps the sign, so -30 stays -30 and becomes 330 here.
  if (h < 0) h += 360.0;
  const double c = v * s;
  const double x = c * (1 - std::fabs(std::fmod(h / 60.0, 2.0) - 1));
  const double m = v - c;
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(h / 60.0)) {
    case 0:
      r = c, g = x;
      break;
    case 1:
      r = x, g = c;
      break;
    case 2:
      g = c, b = x;
      break;
    case 3:
      g = x, b = c;
      break;
    case 4:
      r = x, b = c;
      break;
    default:
      r = c, b = x;
      break;
  }
  return {r + m, g + m, b + m, a};
}

// t is not clamped; values outside 0..1 go beyond the two colours.
Rgba Mix(const Rgba& a, const Rgba& b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// The white or black target carries the colour's own alpha, so only the colour shifts and
// transparency stays.
Rgba Lighter(const Rgba& c, double t) { return Mix(c, {1, 1, 1, c.a}, t); }
Rgba Darker(const Rgba& c, double t) { return Mix(c, {0, 0, 0, c.a}, t); }
Rgba WithAlpha(const Rgba& c, double a) { return {c.r, c.g, c.b, a}; }

// The SplitMix64 generator: the state moves on by a fixed odd step and a copy of it is scrambled.
// Unsigned wraparound is part of the method.
uint64_t Rng::Next() {
  uint64_t z = (_state += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}
// Keeps the top 53 bits, as many as a double holds exactly, and scales them by 2^-53 into 0 up to
// but not including 1.
double Rng::Uniform(double lo, double hi) { return lo + (hi - lo) * (static_cast<double>(Next() >> 11) * 0x1.0p-53); }
// An empty or reversed range counts as one value, which avoids a modulo by zero: Int(3, 3) returns
// 3 and still uses up a draw.
int Rng::Int(int lo, int hiExclusive) {
  return lo + static_cast<int>(Next() % static_cast<uint64_t>(std::max(1, hiExclusive - lo)));
}

// Members are initialised in declaration order, so _pixels must stay declared before _surface,
// which points into it, and _surface before _cr. The vector starts zeroed, that is fully
// transparent. Bad sizes get an empty vector and are reported in the body.
Canvas::Canvas(int width, int height)
    : _width(width),
      _height(height),
      _pixels(width > 0 && height > 0 ? static_cast<size_t>(width) * static_cast<size_t>(height) : 0),
      _surface(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(_pixels.data()),
                                                   CAIRO_FORMAT_ARGB32, width, height, width * 4)),
      _cr(cairo_create(_surface)) {
  if (width <= 0 || height <= 0 || cairo_surface_status(_surface) != CAIRO_STATUS_SUCCESS) {
    // The destructor does not run when a constructor throws, so the cairo objects are released
    // here.
    Finish();
    throw std::runtime_error("[Art] cannot create a " + std::to_string(width) + "x" + std::to_string(height) +
                             " surface");
  }
  cairo_set_line_join(_cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(_cr, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() { Finish(); }

// Clearing both pointers lets this run twice, as it does when ToBitmap is followed by the
// destructor. Finishing the surface makes cairo let go of the pixel memory, even if something else
// still holds a reference to the surface.
void Canvas::Finish() {
  if (_cr != nullptr) cairo_destroy(_cr);
  if (_surface != nullptr) {
    cairo_surface_finish(_surface);
    cairo_surface_destroy(_surface);
  }
  _cr = nullptr;
  _surface = nullptr;
}

engine::Bitmap Canvas::ToBitmap() {
  // Has to come before the move, so that cairo has written everything and no longer uses the
  // vector. Afterwards cr() and surface() return null.
  Finish();
  engine::Bitmap out;
  out.width = _width;
  out.height = _height;
  out.pixels = std::move(_pixels);
  return out;
}

cairo_surface_t* SurfaceOf(const engine::Bitmap& bitmap) {
  // cairo wants a mutable pointer, but a surface used only as a source is never written.
  auto* data = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(bitmap.pixels.data()));
  return cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, bitmap.width, bitmap.height, bitmap.width * 4);
}

void PaintBitmap(cairo_t* cr, const engine::Bitmap& bitmap, double x, double y, double pivotX, double pivotY,
                 double angle, double scale, bool flipX, double alpha) {
  if (bitmap.Empty()) return;
  cairo_surface_t* src = SurfaceOf(bitmap);
  cairo_save(cr);
  // These act on the image in reverse order: the pivot goes to the origin, then scaling and
  // mirroring, then rotation, then the move to (x, y). The source must be set after them, because
  // cairo fixes its position using the transform of that moment.
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_scale(cr, flipX ? -scale : scale, scale);
  cairo_set_source_surface(cr, src, -pivotX, -pivotY);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
  cairo_surface_destroy(src);
}

void SetColor(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Limits the radius to half the shorter side, so opposite corners cannot overlap: a 100 by 20
  // box asked for 15 gets 10. Cairo joins the four arcs with straight edges itself.
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  // A zero scale cannot be inverted and would put the context into a lasting error state, so a
  // flat ellipse adds nothing.
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    const double r = (i % 2 == 0) ? outer : inner;
    // Starts straight up and steps by half a point's angle; five points give ten corners 36
    // degrees apart, outer and inner in turn.
    const double a = rotation - M_PI / 2 + i * M_PI / points;
    if (i == 0) {
      cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    } else {
      cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
  }
  cairo_close_path(cr);
}

void SmoothClosedPath(cairo_t* cr, const double* xs, const double* ys, int count) {
  if (count < 3) return;
  // Wraps indexes at both ends; with five points, -1 becomes 4 and 6 becomes 1.
  auto at = [&](int i) { return (i % count + count) % count; };
  cairo_new_sub_path(cr);
  cairo_move_to(cr, xs[0], ys[0]);
  for (int i = 0; i < count; ++i) {
    const int p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    // Each point's tangent follows the line between its two neighbours. The curves on either side
    // of a point use the same tangent, so they meet without a corner.
    cairo_curve_to(cr, xs[p1] + (xs[p2] - xs[p0]) / 6, ys[p1] + (ys[p2] - ys[p0]) / 6, xs[p2] - (xs[p3] - xs[p1]) / 6,
                   ys[p2] - (ys[p3] - ys[p1]) / 6, xs[p2], ys[p2]);
  }
  cairo_close_path(cr);
}

// The bright spot sits up and to the left of the centre, which puts the light in the same place on
// each shape. Beyond 1.15 radii the darkest colour simply continues.
void ShadedFill(cairo_t* cr, double cx, double cy, double radius, const Rgba& base, double lightness) {
  cairo_pattern_t* p =
      cairo_pattern_create_radial(cx - radius * 0.35, cy - radius * 0.45, radius * 0.05, cx, cy, radius * 1.15);
  const Rgba light = Lighter(base, lightness);
  const Rgba dark = Darker(base, 0.38);
  cairo_pattern_add_color_stop_rgba(p, 0.0, light.r, light.g, light.b, base.a);
  cairo_pattern_add_color_stop_rgba(p, 0.45, base.r, base.g, base.b, base.a);
  cairo_pattern_add_color_stop_rgba(p, 1.0, dark.r, dark.g, dark.b, base.a);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
}

// Half the width falls on each side of the edge. Colour, line width and join stay set on the
// context afterwards.
void Outline(cairo_t* cr, const Rgba& color, double width) {
  SetColor(cr, color);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
}

void Gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  cairo_save(cr);
  // The path is not covered by cairo_save, so whatever path the caller had is gone after this
  // call; Glow does the same.
  cairo_new_path(cr);
  EllipsePath(cr, cx, cy, rx, ry);
  cairo_pattern_t* p = cairo_pattern_create_linear(cx, cy - ry, cx, cy + ry);
  cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1.0, 1, 1, 1, 0.0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

void Glow(cairo_t* cr, double cx, double cy, double inner, double outer, const Rgba& color) {
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, inner, cx, cy, outer);
  cairo_pattern_add_color_stop_rgba(p, 0.0, color.r, color.g, color.b, color.a);
  cairo_pattern_add_color_stop_rgba(p, 0.5, color.r, color.g, color.b, color.a * 0.35);
  cairo_pattern_add_color_stop_rgba(p, 1.0, color.r, color.g, color.b, 0.0);
  // Nothing inside the inner circle: cairo would pad it with the first colour.
  cairo_pattern_set_extend(p, CAIRO_EXTEND_NONE);
  cairo_set_source(cr, p);
  cairo_arc(cr, cx, cy, outer, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

// With width 52 and 8 steps, strokes shrink from 52 at alpha 0.04 to 6.5 at nearly half the
// colour's alpha. They overlap, so the glow builds up towards the edge of the shape.
void StrokeGlow(cairo_t* cr, const Rgba& color, double width, int steps) {
  cairo_save(cr);
  for (int i = steps; i >= 1; --i) {
    const double t = static_cast<double>(i) / steps;
    SetColor(cr, WithAlpha(color, color.a * (1 - t) * 0.5 + 0.04));
    cairo_set_line_width(cr, width * t);
    cairo_stroke_preserve(cr);
  }
  cairo_restore(cr);
}

cairo_font_face_t* FindFont(const std::string& family, const std::string& lang, bool bold) {
  static std::mutex mutex;
  static std::map<std::string, cairo_font_face_t*> faces;
  const std::string key = family + "|" + lang + "|" + (bold ? "b" : "r");
  // Held through lookup and creation, so two threads cannot both create a face for the same key.
  std::lock_guard lock(mutex);
  auto it = faces.find(key);
  if (it == faces.end()) {
    FcPattern* pattern = FcPatternCreate();
    if (!family.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!lang.empty()) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BLACK : FC_WEIGHT_REGULAR);
    // Fontconfig expects both substitutions to be applied before matching.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    cairo_font_face_t* face = nullptr;
    if (match != nullptr) {
      face = cairo_ft_font_face_create_for_pattern(match);
      FcPatternDestroy(match);
    } else {
      face = cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL,
                                        bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    }
    it = faces.emplace(key, face).first;
  }
  // The cache keeps its own reference and the caller gets an extra one, so a caller's release does
  // not free the cached face.
  return cairo_font_face_reference(it->second);
}

void BoldLabel(cairo_t* cr, const std::string& text, double cx, double cy, double size, const Rgba& fill,
               const Rgba& outline, double outlineWidth, const std::string& lang) {
  cairo_font_face_t* face = FindFont("Noto Sans", lang, true);
  cairo_save(cr);
  cairo_set_font_face(cr, face);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  // Centres the inked box rather than the text's advance, so uneven space around the glyphs does
  // not shift the label.
  const double x = cx - ext.width / 2 - ext.x_bearing;
  const double y = cy - ext.height / 2 - ext.y_bearing;
  cairo_new_path(cr);
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, text.c_str());
  // Drawn before the fill, which covers its inner half: a width of 9 shows as a rim of 4.5.
  if (outlineWidth > 0) Outline(cr, outline, outlineWidth);
  // Runs upwards, so stop 0 is the darker foot of the letters and stop 1 the light top.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, cy + ext.height / 2, 0, cy - ext.height / 2);
  const Rgba low = Darker(fill, 0.12);
  cairo_pattern_add_color_stop_rgba(p, 0, low.r, low.g, low.b, fill.a);
  cairo_pattern_add_color_stop_rgba(p, 0.55, fill.r, fill.g, fill.b, fill.a);
  const Rgba high = Lighter(fill, 0.5);
  cairo_pattern_add_color_stop_rgba(p, 1, high.r, high.g, high.b, fill.a);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
  cairo_font_face_destroy(face);
}

}  // namespace art
