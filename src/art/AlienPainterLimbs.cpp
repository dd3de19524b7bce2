// Limbs and decorations of the aliens.

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "art/AlienPainter.h"
#include "art/Canvas.h"

namespace art {
namespace {

// Paints each limb and ornament of an alien on a canvas of its own and returns it as a bitmap with
// a pivot, given in bitmap pixels from the top-left corner, y down. A picture is built back to
// front: a path is laid, filled and outlined, then cleared, because cairo keeps adding to a path
// that is still there. The rig builder puts the pivot on the body, turns the picture about it and
// mirrors the left-hand picture for the right side. So the pivot has to stay on the joint whenever
// a drawing is moved.
PartArt FinishLimb(Canvas& canvas, double pivotX, double pivotY) {
  return {std::make_shared<engine::Bitmap>(canvas.ToBitmap()), static_cast<float>(pivotX), static_cast<float>(pivotY)};
}

// A cartoon tube along the path that `path` builds: dark rim, coloured core, light streak.
void Tube(cairo_t* cr, const std::function<void()>& path, double width, const Rgba& color, const Rgba& outline) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The context must hold no path on entry, or the old one would be stroked along with the tube.
  path();
  // The rim is a wider stroke under the core, so kLine of it shows on each side; the path is
  // preserved for the second stroke.
  cairo_set_line_width(cr, width + 2 * AlienPainter::kLine);
  SetColor(cr, outline);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, width);
  SetColor(cr, color);
  cairo_stroke(cr);
  cairo_save(cr);
  // The streak needs the path built again: the last stroke consumed it, and cairo fixes points by
  // the transform in force when they are added. For a width of 22 the streak is 6.6 wide and
  // shifted about 4 left and 2.6 up.
  cairo_translate(cr, -width * 0.18, -width * 0.12);
  path();
  cairo_set_line_width(cr, width * 0.3);
  SetColor(cr, WithAlpha(Lighter(color, 0.55), 0.7));
  cairo_stroke(cr);
  cairo_restore(cr);
}

// A filled tapered ribbon along a centreline, widths from `w0` at the start to `w1` at the end.
void Ribbon(cairo_t* cr, const std::vector<double>& xs, const std::vector<double>& ys, double w0, double w1) {
  // Needs at least two points, as the width below divides by n - 1, and `ys` as long as `xs`. Only
  // the path is laid here; filling and outlining it is left to the caller.
  const size_t n = xs.size();
  std::vector<double> lx, ly, rx, ry;
  for (size_t i = 0; i < n; ++i) {
    // The direction at a point is taken from its two neighbours, and at the ends from the end
    // point and its single neighbour.
    const size_t a = i == 0 ? 0 : i - 1, b = std::min(n - 1, i + 1);
    double dx = xs[b] - xs[a], dy = ys[b] - ys[a];
    // The floor keeps coinciding neighbours from causing a division by zero.
    const double len = std::max(1e-6, std::hypot(dx, dy));
    dx /= len, dy /= len;
    // Half the width, as it is laid off to both sides: a ribbon from 30 to 8 has 15 at its first
    // point and 4 at its last.
    const double w = (w0 + (w1 - w0) * static_cast<double>(i) / static_cast<double>(n - 1)) / 2;
    lx.push_back(xs[i] - dy * w), ly.push_back(ys[i] + dx * w);
    rx.push_back(xs[i] + dy * w), ry.push_back(ys[i] - dx * w);
  }
  cairo_new_sub_path(cr);
  cairo_move_to(cr, lx[0], ly[0]);
  for (size_t i = 1; i < n; ++i) cairo_line_to(cr, lx[i], ly[i]);
  // The round cap must run in the negative direction. On a ribbon heading down it goes from angle
  // pi through pi/2, which is below the end, to 0; the other way round would cut back into the
  // ribbon.
  cairo_arc_negative(cr, xs[n - 1], ys[n - 1], w1 / 2, std::atan2(ly[n - 1] - ys[n - 1], lx[n - 1] - xs[n - 1]),
                     std::atan2(ry[n - 1] - ys[n - 1], rx[n - 1] - xs[n - 1]));
  // Back up the other side; the unsigned index is tested before it is decremented, so the loop
  // ends after 0. Closing the path leaves the starting end flat.
  for (size_t i = n; i-- > 0;) cairo_line_to(cr, rx[i], ry[i]);
  cairo_close_path(cr);
}

// Lays `count` triangles centred on x and paints them as one path, so any path left by the caller
// would be painted too. With x 40, spread 14 and count 3 they stand at 26, 40 and 54. `fierce`
// lengthens the tips only.
void Claws(cairo_t* cr, double x, double y, double spread, int count, const AlienDesign& d) {
  for (int i = 0; i < count; ++i) {
    const double cx = x + (i - (count - 1) / 2.0) * spread;
    cairo_move_to(cr, cx - 5, y - 2);
    cairo_line_to(cr, cx, y + 10 + 6 * d.fierce);
    cairo_line_to(cr, cx + 5, y - 2);
    cairo_close_path(cr);
  }
  cairo_set_source_rgb(cr, 1, 0.98, 0.9);
  cairo_fill_preserve(cr);
  Outline(cr, d.outline, 2.5);
  cairo_new_path(cr);
}

}  // namespace

// The pivot lies 1 pixel inside the top of the ellipse (36 - 21 = 15), and the rig draws feet
// behind the body, which can cover the joint.
PartArt AlienPainter::Foot(const AlienDesign& d) {
  Canvas canvas(80, 70);
  cairo_t* cr = canvas.cr();
  EllipsePath(cr, 40, 36, 30, 21);
  ShadedFill(cr, 40, 34, 30, Darker(d.body, 0.12));
  Outline(cr, d.outline, kLine);
  cairo_new_path(cr);
  Gloss(cr, 32, 26, 12, 6, 0.5);
  if (d.level >= 5) Claws(cr, 40, 54, 14, 3, d);
  return FinishLimb(canvas, 40, 16);
}

PartArt AlienPainter::Arm(const AlienDesign& d) {
  Canvas canvas(70, 110);
  cairo_t* cr = canvas.cr();
  const Rgba c = Darker(d.body, 0.05);
  Tube(
      cr,
      [&] {
        cairo_move_to(cr, 35, 14);
        cairo_curve_to(cr, 28, 40, 40, 55, 35, 72);
      },
      22, c, d.outline);
  // The hand covers the round end of the tube, which stops at y 72 inside this disc. An arc is
  // joined by a line to any current point, so it relies on Tube having ended with a stroke that
  // empties the path.
  cairo_arc(cr, 35, 80, 17, 0, 2 * M_PI);
  ShadedFill(cr, 35, 80, 17, c);
  Outline(cr, d.outline, kLine);
  cairo_new_path(cr);
  if (d.level >= 6) Claws(cr, 35, 94, 10, 3, d);
  return FinishLimb(canvas, 35, 14);
}

// Samples a wavy centreline, turns it into a ribbon and then sets suckers on the same sample
// points, so they follow the curl.
PartArt AlienPainter::Tentacle(const AlienDesign& d) {
  Canvas canvas(80, 180);
  cairo_t* cr = canvas.cr();
  std::vector<double> xs, ys;
  const int n = 24;
  const double curl = 10 + 8 * d.fierce;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / (n - 1);
    // The factor t holds the root at x 40 and lets the wave grow towards the tip. With `fierce` 0
    // the curl is 10 and the tip ends about 9.5 to the right.
    xs.push_back(40 + curl * std::sin(2.6 * M_PI * t) * t);
    ys.push_back(12 + 150 * t);
  }
  Ribbon(cr, xs, ys, 30, 8);
  ShadedFill(cr, 36, 60, 70, d.body, 0.35);
  Outline(cr, d.outline, kLine);
  cairo_new_path(cr);
  // Suckers down the inner side.
  for (int i = 4; i < n - 3; i += 3) {
    const double t = static_cast<double>(i) / (n - 1);
    // Radius and sideways offset shrink with the ribbon, keeping the sucker within it: at i = 4 it
    // reaches about 12.4 from the centreline, where the half width is about 13.1.
    const double r = 6 * (1 - t) + 2.5;
    cairo_arc(cr, xs[static_cast<size_t>(i)] + 6 * (1 - t), ys[static_cast<size_t>(i)], r, 0, 2 * M_PI);
    SetColor(cr, Lighter(d.accent, 0.45));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    SetColor(cr, WithAlpha(d.outline, 0.7));
    cairo_stroke(cr);
  }
  return FinishLimb(canvas, 40, 14);
}

// Drawn as the left fin, so the root is the right edge and the pivot sits there, between the two
// corners at x 92.
PartArt AlienPainter::Fin(const AlienDesign& d) {
  Canvas canvas(100, 100);
  cairo_t* cr = canvas.cr();
  cairo_move_to(cr, 92, 30);
  cairo_curve_to(cr, 60, 10, 20, 0, 8, 12);
  cairo_curve_to(cr, 16, 40, 40, 75, 92, 80);
  cairo_close_path(cr);
  ShadedFill(cr, 50, 40, 60, d.accent, 0.4);
  Outline(cr, d.outline, kLine);
  cairo_new_path(cr);
  cairo_set_line_width(cr, 3);
  SetColor(cr, WithAlpha(d.outline, 0.5));
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, 88, 40 + 12 * i);
    cairo_line_to(cr, 22 + 8 * i, 18 + 12 * i);
    cairo_stroke(cr);
  }
  return FinishLimb(canvas, 90, 50);
}

// A ribbon with a club hung on its last point, which comes out at (61, 182); the club's centre is
// 14 below that.
PartArt AlienPainter::Whip(const AlienDesign& d) {
  Canvas canvas(90, 230);
  cairo_t* cr = canvas.cr();
  std::vector<double> xs, ys;
  for (int i = 0; i < 20; ++i) {
    const double t = i / 19.0;
    xs.push_back(45 - 16 * std::sin(1.5 * M_PI * t) * t);
    ys.push_back(12 + 170 * t);
  }
  Ribbon(cr, xs, ys, 18, 12);
  ShadedFill(cr, 40, 80, 90, Darker(d.body, 0.1), 0.3);
  Outline(cr, d.outline, kLine);
  cairo_new_path(cr);
  // The club with hooks at the end.
  const double cx = xs.back(), cy = ys.back() + 14;
  // Five hooks at 18, 54, 90, 126 and 162 degrees, which with y down fan round the lower half of
  // the club. Their tips reach y 226 on a canvas 230 high, so longer hooks would soon be cut off.
  for (int i = 0; i < 5; ++i) {
    const double a = M_PI * (0.1 + 0.2 * i);
    cairo_move_to(cr, cx + 12 * std::cos(a - 0.3), cy + 12 * std::sin(a - 0.3));
    cairo_line_to(cr, cx + 30 * std::cos(a), cy + 30 * std::sin(a));
    cairo_line_to(cr, cx + 12 * std::cos(a + 0.3), cy + 12 * std::sin(a + 0.3));
    cairo_close_path(cr);
  }
  cairo_set_source_rgb(cr, 1, 0.97, 0.88);
  cairo_fill_preserve(cr);
  Outline(cr, d.outline, 3);
  cairo_new_path(cr);
  // Painted after the hooks to hide their bases, which lie 12 from the centre.
  EllipsePath(cr, cx, cy, 18, 16);
  ShadedFill(cr, cx, cy, 18, d.accent);
  Outline(cr, d.outline, kLine);
  cairo_new_path(cr);
  return FinishLimb(canvas, 45, 14);
}

// Two tubes share the knee at (44, 14), and a disc over it hides their meeting ends; all three
// must move together. The pivot is the start of the thigh, at the right, where the left leg joins
// the body.
PartArt AlienPainter::Leg(const AlienDesign& d) {
  Canvas canvas(130, 120);
  cairo_t* cr = canvas.cr();
  const Rgba c = Darker(d.accent, 0.15);
  Tube(
      cr,
      [&] {
        cairo_move_to(cr, 118, 24);
        cairo_curve_to(cr, 95, 8, 65, 6, 44, 14);
      },
      16, c, d.outline);
  Tube(
      cr,
      [&] {
        cairo_move_to(cr, 44, 14);
        cairo_curve_to(cr, 30, 40, 24, 70, 22, 96);
      },
      12, c, d.outline);
  cairo_arc(cr, 44, 14, 10, 0, 2 * M_PI);
  ShadedFill(cr, 44, 14, 10, Lighter(c, 0.1));
  Outline(cr, d.outline, 4);
  cairo_new_path(cr);
  cairo_move_to(cr, 15, 94);
  cairo_line_to(cr, 20, 114);
  cairo_line_to(cr, 29, 94);
  cairo_close_path(cr);
  SetColor(cr, d.outline);
  cairo_fill(cr);
  return FinishLimb(canvas, 118, 24);
}

// The arm goes first so that the upper jaw covers its lower end at (56, 80). The pivot is the
// arm's upper end.
PartArt AlienPainter::Claw(const AlienDesign& d) {
  Canvas canvas(130, 150);
  cairo_t* cr = canvas.cr();
  const Rgba c = d.accent;
  Tube(
      cr,
      [&] {
        cairo_move_to(cr, 65, 14);
        cairo_curve_to(cr, 55, 40, 50, 60, 56, 80);
      },
      20, Darker(c, 0.1), d.outline);
  // Upper jaw: the big pincer, opening towards the body (to the right).
  cairo_move_to(cr, 36, 92);
  cairo_curve_to(cr, 20, 60, 70, 50, 110, 82);
  cairo_curve_to(cr, 98, 86, 82, 84, 70, 94);
  cairo_curve_to(cr, 62, 104, 50, 108, 36, 92);
  cairo_close_path(cr);
  ShadedFill(cr, 60, 76, 50, c);
  Outline(cr, d.outline, kLine);
  cairo_new_path(cr);
  // Lower jaw.
  cairo_move_to(cr, 40, 100);
  cairo_curve_to(cr, 50, 136, 90, 134, 106, 112);
  cairo_curve_to(cr, 88, 112, 74, 110, 62, 104);
  cairo_close_path(cr);
  ShadedFill(cr, 70, 115, 40, Darker(c, 0.08));
  Outline(cr, d.outline, kLine);
  cairo_new_path(cr);
  Gloss(cr, 58, 70, 16, 7, 0.6);
  // Teeth appear only above this fierceness, at x 76, 86 and 96, and are painted last so that they
  // lie over both jaws.
  if (d.fierce > 0.4) {
    for (int i = 0; i < 3; ++i) {
      const double x = 76 + 10 * i;
      cairo_move_to(cr, x - 4, 88 + i);
      cairo_line_to(cr, x + 1, 97 + i);
      cairo_line_to(cr, x + 5, 87 + i);
      cairo_close_path(cr);
    }
    cairo_set_source_rgb(cr, 1, 0.97, 0.88);
    cairo_fill(cr);
  }
  return FinishLimb(canvas, 65, 14);
}

// The broad upper end carries the pivot and the tip bends right, which is inwards for the left
// copy; the rig mirrors it for the other side.
PartArt AlienPainter::Mandible(const AlienDesign& d) {
  Canvas canvas(60, 80);
  cairo_t* cr = canvas.cr();
  cairo_move_to(cr, 18, 8);
  cairo_curve_to(cr, 8, 30, 14, 58, 44, 72);
  cairo_curve_to(cr, 34, 54, 36, 30, 40, 10);
  cairo_close_path(cr);
  ShadedFill(cr, 26, 30, 36, Darker(d.accent, 0.25), 0.35);
  Outline(cr, d.outline, 4);
  cairo_new_path(cr);
  return FinishLimb(canvas, 30, 10);
}

PartArt AlienPainter::Wing(const AlienDesign& d) {
  Canvas canvas(150, 120);
  cairo_t* cr = canvas.cr();
  const Rgba c = Darker(Mix(d.body, d.accent, 0.5), 0.25);
  cairo_move_to(cr, 140, 40);
  cairo_curve_to(cr, 100, 8, 50, 4, 10, 20);
  cairo_curve_to(cr, 22, 40, 22, 64, 14, 86);
  cairo_curve_to(cr, 34, 78, 46, 84, 54, 98);
  cairo_curve_to(cr, 66, 86, 82, 88, 94, 100);
  cairo_curve_to(cr, 102, 82, 120, 76, 138, 80);
  cairo_close_path(cr);
  ShadedFill(cr, 70, 40, 90, c, 0.35);
  Outline(cr, d.outline, kLine);
  cairo_new_path(cr);
  cairo_set_line_width(cr, 4);
  SetColor(cr, WithAlpha(d.outline, 0.8));
  // The struts end where the scallops of the lower edge meet, so these points repeat those of the
  // contour above and have to change with it.
  for (const auto& tip : {std::pair{14.0, 86.0}, std::pair{54.0, 98.0}, std::pair{94.0, 100.0}}) {
    cairo_move_to(cr, 132, 42);
    cairo_line_to(cr, tip.first, tip.second);
    cairo_stroke(cr);
  }
  return FinishLimb(canvas, 136, 44);
}

// Stands upright, so its pivot is at the foot of the stalk, near the bottom of the bitmap.
PartArt AlienPainter::Antenna(const AlienDesign& d) {
  Canvas canvas(60, 120);
  cairo_t* cr = canvas.cr();
  Tube(
      cr,
      [&] {
        cairo_move_to(cr, 30, 112);
        cairo_curve_to(cr, 30, 80, 18, 50, 28, 28);
      },
      8, Darker(d.body, 0.1), d.outline);
  // The glow comes before the bulb, which has the same centre and would otherwise be veiled by it.
  Glow(cr, 28, 22, 6, 28, WithAlpha(Lighter(d.accent, 0.5), 0.7));
  cairo_arc(cr, 28, 22, 12, 0, 2 * M_PI);
  ShadedFill(cr, 28, 22, 12, Lighter(d.accent, 0.2), 0.6);
  Outline(cr, d.outline, 4);
  cairo_new_path(cr);
  return FinishLimb(canvas, 30, 112);
}

PartArt AlienPainter::Horn(const AlienDesign& d) {
  Canvas canvas(80, 120);
  cairo_t* cr = canvas.cr();
  // Curves outwards to the left; the right horn is its mirror.
  cairo_move_to(cr, 28, 112);
  cairo_curve_to(cr, 22, 80, 14, 40, 12, 8);
  cairo_curve_to(cr, 32, 36, 52, 70, 58, 112);
  cairo_close_path(cr);
  // Group 3 has horns in its darkened accent colour; the other groups have ivory ones.
  const Rgba ivory = d.group == 3 ? Darker(d.accent, 0.35) : Rgba{0.98, 0.93, 0.8, 1};
  ShadedFill(cr, 36, 70, 50, ivory, 0.4);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  cairo_set_line_width(cr, 4);
  SetColor(cr, WithAlpha(Darker(ivory, 0.4), 0.6));
  for (int i = 0; i < 3; ++i) {
    // Ridges at 96, 74 and 52, each sloping up to the right. They span the whole canvas, and the
    // clip trims them to the horn.
    const double y = 96 - 22 * i;
    cairo_move_to(cr, 0, y + 8);
    cairo_line_to(cr, 80, y - 4);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  Outline(cr, d.outline, 5);
  cairo_new_path(cr);
  return FinishLimb(canvas, 43, 108);
}

// Points straight up because the rig turns it by its contour angle less pi/2: a spike at the very
// top of the body gets no rotation.
PartArt AlienPainter::Spike(const AlienDesign& d) {
  Canvas canvas(50, 70);
  cairo_t* cr = canvas.cr();
  cairo_move_to(cr, 8, 66);
  cairo_curve_to(cr, 14, 44, 20, 24, 25, 6);
  cairo_curve_to(cr, 30, 24, 36, 44, 42, 66);
  cairo_close_path(cr);
  ShadedFill(cr, 22, 40, 34, Lighter(d.accent, 0.1), 0.45);
  Outline(cr, d.outline, 4.5);
  cairo_new_path(cr);
  return FinishLimb(canvas, 25, 62);
}

PartArt AlienPainter::Crown(const AlienDesign& d) {
  Canvas canvas(170, 120);
  cairo_t* cr = canvas.cr();
  // At least three points are drawn even when the design asks for fewer.
  const int points = std::max(3, d.crownPoints);
  const double left = 18, right = 152, base = 106, band = 82, peak = 18;
  cairo_move_to(cr, left, base);
  cairo_line_to(cr, left, band - 20);
  for (int i = 0; i < points; ++i) {
    const double x1 = left + (right - left) * (i + 0.5) / points;
    const double x2 = left + (right - left) * (i + 1) / points;
    // The point with index points / 2 is 14 taller than the rest. With three points the tips stand
    // at x 40.3, 85 and 129.7, the middle one at y 18 and the others at 32.
    const double tip = peak + (i == points / 2 ? 0 : 14);
    cairo_line_to(cr, x1, tip);
    // Valleys lie at y 74, but the last one stops at 62 to match the height of the left edge.
    cairo_line_to(cr, x2, i == points - 1 ? band - 20 : band - 8);
  }
  cairo_line_to(cr, right, base);
  cairo_close_path(cr);
  cairo_pattern_t* gold = cairo_pattern_create_linear(0, peak, 0, base);
  cairo_pattern_add_color_stop_rgb(gold, 0, 1, 0.95, 0.55);
  cairo_pattern_add_color_stop_rgb(gold, 0.5, 1, 0.78, 0.15);
  cairo_pattern_add_color_stop_rgb(gold, 1, 0.8, 0.48, 0.05);
  cairo_set_source(cr, gold);
  cairo_fill_preserve(cr);
  // The context holds its own reference to the pattern, so this one is released here to avoid a
  // leak.
  cairo_pattern_destroy(gold);
  Outline(cr, {0.35, 0.18, 0.02, 1}, 5);
  cairo_new_path(cr);
  // The band is laid over the foot of the points and reaches 4 below it, hiding their lower
  // outline.
  RoundedRect(cr, left - 4, band, right - left + 8, base - band + 4, 8);
  ShadedFill(cr, 85, band, 80, {1, 0.75, 0.2, 1}, 0.4);
  Outline(cr, {0.35, 0.18, 0.02, 1}, 4.5);
  cairo_new_path(cr);
  const Rgba gems[] = {{0.9, 0.1, 0.25, 1}, {0.15, 0.55, 1, 1}, {0.2, 0.85, 0.35, 1}};
  for (int i = 0; i < 3; ++i) {
    const double x = 50 + 35 * i;
    cairo_arc(cr, x, (band + base) / 2 + 2, 8, 0, 2 * M_PI);
    ShadedFill(cr, x, (band + base) / 2 + 2, 8, gems[i], 0.6);
    Outline(cr, {0.35, 0.18, 0.02, 1}, 2);
    cairo_new_path(cr);
  }
  // The balls repeat the tip formulas of the contour loop; both must change together or the balls
  // leave their points.
  for (int i = 0; i < points; ++i) {
    const double x1 = left + (right - left) * (i + 0.5) / points;
    const double tip = peak + (i == points / 2 ? 0 : 14);
    cairo_arc(cr, x1, tip, 6, 0, 2 * M_PI);
    ShadedFill(cr, x1, tip, 6, {1, 1, 0.85, 1}, 0.6);
    Outline(cr, {0.35, 0.18, 0.02, 1}, 2);
    cairo_new_path(cr);
  }
  Gloss(cr, 60, band - 16, 30, 8, 0.5);
  return FinishLimb(canvas, 85, 104);
}

}  // namespace art
