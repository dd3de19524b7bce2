// Eyes and mouths of the aliens.

#include <algorithm>
#include <cmath>

#include "art/AlienPainter.h"
#include "art/Canvas.h"

namespace art {
namespace {

constexpr int kEyeW = 100;
constexpr int kEyeH = 112;
constexpr double kEyeX = 50;
// Below the bitmap's middle: the eyeball's top edge is at 64 - 34 = 30, which leaves those 30
// pixels for the brow.
constexpr double kEyeY = 64;
constexpr double kEyeR = 34;

// The pivot is in bitmap pixels. Open and closed versions of a part use the same canvas size and
// pivot, so swapping them in Compose does not shift the face.
PartArt Finish(Canvas& canvas, double pivotX, double pivotY) {
  return {std::make_shared<engine::Bitmap>(canvas.ToBitmap()), static_cast<float>(pivotX), static_cast<float>(pivotY)};
}

// The brow slants down towards the inner side (to the right, the eye is a left eye).
void Brow(cairo_t* cr, const AlienDesign& d) {
  // Designs up to level 3 have a tilt of 0 and get no brow; level 4 starts at 0.1.
  if (d.browTilt < 0.05) return;
  const double t = d.browTilt;
  const double y = kEyeY - kEyeR - 10;
  cairo_move_to(cr, kEyeX - kEyeR - 4, y - 4 * t);
  // The outer end rises slightly while the inner end drops: at full tilt they lie at y 16 and 42,
  // against 20 for both at no tilt.
  cairo_curve_to(cr, kEyeX - 10, y - 8 - 4 * t, kEyeX + 14, y + 6 * t, kEyeX + kEyeR + 6, y + 22 * t);
  cairo_set_line_width(cr, 10 + 5 * t);
  SetColor(cr, d.outline);
  cairo_stroke(cr);
}

void SquintLid(cairo_t* cr, const AlienDesign& d) {
  if (d.browTilt < 0.05) return;
  const double t = d.browTilt;
  cairo_save(cr);
  cairo_arc(cr, kEyeX, kEyeY, kEyeR, 0, 2 * M_PI);
  // Holds the lid and its edge line inside the eyeball, since the shape below spans the whole
  // bitmap width.
  cairo_clip(cr);
  const double outer = kEyeY - kEyeR * 1.05;
  // The outer edge stays just above the eyeball at y 28.3, while the inner one comes down to 57.2
  // at full tilt, giving a slanting glare.
  const double inner = kEyeY - kEyeR * (1.05 - 0.85 * t);
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, kEyeW, 0);
  cairo_line_to(cr, kEyeW, inner);
  cairo_line_to(cr, 0, outer);
  cairo_close_path(cr);
  ShadedFill(cr, kEyeX, kEyeY - kEyeR, kEyeR * 1.3, Darker(d.body, 0.1), 0.3);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, outer);
  cairo_line_to(cr, kEyeW, inner);
  cairo_set_line_width(cr, 5);
  SetColor(cr, d.outline);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace

PartArt AlienPainter::Eye(const AlienDesign& d, bool closed) {
  Canvas canvas(kEyeW, kEyeH);
  cairo_t* cr = canvas.cr();
  cairo_arc(cr, kEyeX, kEyeY, kEyeR, 0, 2 * M_PI);
  if (closed) {
    ShadedFill(cr, kEyeX, kEyeY, kEyeR, Darker(d.body, 0.05), 0.35);
    Outline(cr, d.outline, 4.5);
    cairo_new_path(cr);
    cairo_set_line_width(cr, 6);
    SetColor(cr, d.outline);
    // Mild aliens, up to level 7, close the eye in an upward arch; from level 8 the lid becomes a
    // slanted line. Going negative from -0.15 to -0.85 pi passes over the top of the circle.
    if (d.browTilt < 0.5) {
      cairo_arc_negative(cr, kEyeX, kEyeY + 12, kEyeR * 0.62, -0.15 * M_PI, -0.85 * M_PI);
    } else {
      cairo_move_to(cr, kEyeX - kEyeR * 0.7, kEyeY - 2);
      cairo_line_to(cr, kEyeX + kEyeR * 0.7, kEyeY + 8 * d.browTilt);
    }
    cairo_stroke(cr);
  } else {
    cairo_pattern_t* sclera = cairo_pattern_create_radial(kEyeX - 8, kEyeY - 10, 4, kEyeX, kEyeY, kEyeR);
    cairo_pattern_add_color_stop_rgb(sclera, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(sclera, 0.75, 0.95, 0.96, 1);
    cairo_pattern_add_color_stop_rgb(sclera, 1, 0.78, 0.8, 0.88);
    cairo_set_source(cr, sclera);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(sclera);
    cairo_new_path(cr);

    // Set towards the inner, lower side. The offset of about 6.4 plus the radius of 20.4 stays
    // within the 34-pixel eyeball, so the iris needs no clip.
    const double ix = kEyeX + 5, iy = kEyeY + 4, ir = kEyeR * 0.6;
    cairo_arc(cr, ix, iy, ir, 0, 2 * M_PI);
    ShadedFill(cr, ix, iy, ir, d.iris, 0.5);
    cairo_new_path(cr);
    if (d.slitPupils) {
      EllipsePath(cr, ix, iy, ir * 0.22, ir * 0.8);
    } else {
      cairo_arc(cr, ix, iy, ir * 0.5, 0, 2 * M_PI);
    }
    cairo_set_source_rgb(cr, 0.05, 0.04, 0.08);
    cairo_fill(cr);
    cairo_arc(cr, ix - ir * 0.38, iy - ir * 0.4, ir * 0.3, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_fill(cr);
    cairo_arc(cr, ix + ir * 0.35, iy + ir * 0.35, ir * 0.13, 0, 2 * M_PI);
    cairo_fill(cr);

    // After the iris and highlights so that the lid covers them, and before the outline so that
    // the rim hides the lid's ends.
    SquintLid(cr, d);
    cairo_arc(cr, kEyeX, kEyeY, kEyeR, 0, 2 * M_PI);
    Outline(cr, d.outline, 4.5);
    cairo_new_path(cr);
  }
  // Drawn for both states, so the brow stays put during a blink.
  Brow(cr, d);
  return Finish(canvas, kEyeX, kEyeY);
}

PartArt AlienPainter::Mouth(const AlienDesign& d, bool open) {
  const double hw = 100 * d.mouthWidth;  // half of the mouth's width
  // Neither dimension depends on open, which keeps the pivot equal for both mouths; 12 pixels
  // remain on each side for the outline.
  const int w = static_cast<int>(hw * 2 + 24);
  const int h = static_cast<int>(std::min(hw * 1.1, 70.0) + 40);
  Canvas canvas(w, h);
  cairo_t* cr = canvas.cr();
  const double cx = w / 2.0, top = 16;
  const Rgba inside{0.35, 0.05, 0.1, 1};
  const double depth = open ? std::min(hw * 1.05, 68.0) : (d.teeth > 0 ? std::min(hw * 0.5, 30.0) : hw * 0.45);

  // A function because the path is needed twice: the clip below uses up the first one, and the
  // final outline needs it again.
  auto mouthPath = [&] {
    if (open) {
      cairo_move_to(cr, cx - hw, top);
      cairo_curve_to(cr, cx - hw * 0.5, top - 6, cx + hw * 0.5, top - 6, cx + hw, top);
      cairo_curve_to(cr, cx + hw, top + depth * 0.9, cx + hw * 0.45, top + depth, cx, top + depth);
      cairo_curve_to(cr, cx - hw * 0.45, top + depth, cx - hw, top + depth * 0.9, cx - hw, top);
    } else {
      cairo_move_to(cr, cx - hw, top);
      cairo_curve_to(cr, cx - hw * 0.5, top + 6, cx + hw * 0.5, top + 6, cx + hw, top);
      cairo_curve_to(cr, cx + hw * 0.6, top + depth * 1.2, cx - hw * 0.6, top + depth * 1.2, cx - hw, top);
    }
    cairo_close_path(cr);
  };

  // Holds for levels 1 and 2 with the mouth shut. Opened, they go on to the full drawing below.
  if (!open && d.teeth == 0) {
    // The littlest ones just smile.
    cairo_move_to(cr, cx - hw, top + 2);
    cairo_curve_to(cr, cx - hw * 0.5, top + depth * 1.3, cx + hw * 0.5, top + depth * 1.3, cx + hw, top + 2);
    cairo_set_line_width(cr, 7);
    SetColor(cr, d.outline);
    cairo_stroke(cr);
    EllipsePath(cr, cx + hw * 0.25, top + depth * 0.85, hw * 0.22, hw * 0.14);
    SetColor(cr, {1, 0.45, 0.55, 1});
    cairo_fill(cr);
    return Finish(canvas, cx, top);
  }

  mouthPath();
  cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, top + depth);
  cairo_pattern_add_color_stop_rgb(p, 0, inside.r * 0.5, inside.g * 0.5, inside.b * 0.5);
  cairo_pattern_add_color_stop_rgb(p, 1, inside.r, inside.g, inside.b);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  cairo_save(cr);
  cairo_clip(cr);
  if (open) {
    EllipsePath(cr, cx, top + depth * 0.95, hw * 0.55, depth * 0.38);
    ShadedFill(cr, cx, top + depth * 0.85, hw * 0.5, {0.95, 0.35, 0.45, 1}, 0.3);
    cairo_new_path(cr);
  }
  // Teeth along the upper lip; the fiercer the alien, the more and the sharper.
  const int teeth = std::max(d.teeth, open ? 4 : 0);
  const double toothW = 2 * hw / std::max(teeth, 1);
  // Capped at 55% of the depth so that wide teeth do not fill a shallow mouth.
  const double toothH = std::min(toothW * (0.9 + 0.6 * d.fierce), depth * 0.55);
  for (int i = 0; i < teeth; ++i) {
    const double x0 = cx - hw + i * toothW;
    // Lengthens the teeth towards the middle by up to 3 pixels.
    const double lift = 3 * std::sin(M_PI * (i + 0.5) / teeth);
    // The roots start 6 pixels above the lip line, and the clip cuts them off along its curve.
    cairo_move_to(cr, x0, top - 6);
    cairo_line_to(cr, x0 + toothW, top - 6);
    cairo_line_to(cr, x0 + toothW * 0.5, top + toothH + lift);
    cairo_close_path(cr);
  }
  cairo_set_source_rgb(cr, 1, 0.99, 0.93);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2);
  SetColor(cr, WithAlpha(d.outline, 0.6));
  cairo_stroke(cr);
  if (open && d.level >= 6) {
    // One fewer than above, over 80% of the width. Being open guarantees 4 upper teeth, so this is
    // at least 3 and the divisions below are never by zero.
    const int lower = teeth - 1;
    for (int i = 0; i < lower; ++i) {
      const double x0 = cx - hw * 0.8 + i * (1.6 * hw / lower);
      const double yb = top + depth * 0.98;
      cairo_move_to(cr, x0, yb + 6);
      cairo_line_to(cr, x0 + 1.6 * hw / lower, yb + 6);
      // The tips point up from bases below the mouth floor, at 70% of the upper length.
      cairo_line_to(cr, x0 + 0.8 * hw / lower, yb - toothH * 0.7);
      cairo_close_path(cr);
    }
    cairo_set_source_rgb(cr, 1, 0.99, 0.93);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    SetColor(cr, WithAlpha(d.outline, 0.6));
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  // Comes after the clip is lifted, so fangs can hang over the lower lip. At level 7 with the
  // mouth shut they are about 31 long against a depth of 26, thanks to the extra 8.
  if (d.fangs) {
    const double fangLen = std::min(depth * 0.9, 14 + 22 * d.fierce) + (open ? 0 : 8);
    for (int side : {-1, 1}) {
      const double fx = cx + side * hw * 0.52;
      cairo_move_to(cr, fx - 8, top - 2);
      cairo_curve_to(cr, fx - 6, top + fangLen * 0.6, fx - 2, top + fangLen, fx + side * 1.0, top + fangLen);
      cairo_curve_to(cr, fx + 3, top + fangLen * 0.6, fx + 8, top + 4, fx + 8, top - 2);
      cairo_close_path(cr);
      cairo_set_source_rgb(cr, 1, 1, 0.96);
      cairo_fill_preserve(cr);
      Outline(cr, d.outline, 2.5);
      // Without this the first fang's path would still be there and be painted again with the
      // second.
      cairo_new_path(cr);
    }
  }
  // Last, so the lip line covers the roots of the fangs and the edges of the teeth.
  mouthPath();
  Outline(cr, d.outline, 5);
  cairo_new_path(cr);
  return Finish(canvas, cx, top);
}

}  // namespace art
