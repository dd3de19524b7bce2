/*
 * Paints the torso of an alien into a square bitmap whose centre is the pivot. Shape sets the
 * extents for the family, and one silhouette path built from them serves for the fill, the clip
 * and the outline. Skin pattern and family details are painted inside that clip, so they may run
 * past the edge; gloss and outline follow after the clip is lifted. Random details are seeded from
 * the design, so the order of the random draws is part of each alien's look.
 */
#include "art/AlienPainter.h"

#include <cmath>
#include <vector>

#include "art/Canvas.h"

namespace art {
namespace {

constexpr double kCentre = AlienPainter::kBodySize / 2.0;

// The silhouette of the body in cairo coordinates (y down) around the bitmap centre.
void BodyPath(cairo_t* cr, const AlienDesign& d, const BodyShape& s) {
  std::vector<double> xs, ys;
  // Takes offsets from the centre with y up and flips them into cairo's y-down pixels.
  auto add = [&](double x, double yUp) {
    xs.push_back(kCentre + x);
    ys.push_back(kCentre - yUp);
  };
  const double w = s.halfWidth;
  if (d.group == 1) {
    const int n = 18;
    const double phase = static_cast<double>(d.seed % 7);
    for (int i = 0; i < n; ++i) {
      const double a = 2 * M_PI * i / n;
      // Three shallow lobes of 3.5% around the 18 points, turned by a phase from the seed so that
      // blobs differ in outline.
      const double wobble = 1 + 0.035 * std::sin(3 * a + phase);
      const double y = std::sin(a);
      // The lower half is 4% wider, which makes the blob sag a little.
      const double x = std::cos(a) * (y < 0 ? 1.04 : 1.0);
      add(w * x * wobble, (y > 0 ? s.top : s.bottom) * y * wobble);
    }
  } else if (d.group == 2) {
    const double t = s.top, b = s.bottom;
    // The right half from crown to base, as fractions of the half width and of top or bottom:
    // {0.42, 0.82} with a top of 110 lies 90.2 above the centre.
    const double pts[][2] = {{0, 1.0}, {0.42, 0.82}, {0.8, 0.42}, {1.0, -0.05}, {0.86, -0.6}, {0.4, -0.95}, {0, -1.0}};
    for (const auto& p : pts) add(w * p[0], p[1] > 0 ? t * p[1] : b * p[1]);
    // Mirrors the points back up the left side. Indices 0 and 6 lie on the axis and are skipped,
    // as repeating them would double points in the closed curve; 7 + 5 makes 12.
    for (int i = 5; i >= 1; --i) add(-w * pts[i][0], pts[i][1] > 0 ? t * pts[i][1] : b * pts[i][1]);
  } else {
    const double t = s.top, b = s.bottom;
    const double pts[][2] = {{0, 1.0}, {0.62, 0.88}, {0.97, 0.42}, {1.0, -0.1}, {0.8, -0.7}, {0.38, -0.98}, {0, -1.0}};
    for (const auto& p : pts) add(w * p[0], p[1] > 0 ? t * p[1] : b * p[1]);
    for (int i = 5; i >= 1; --i) add(-w * pts[i][0], pts[i][1] > 0 ? t * pts[i][1] : b * pts[i][1]);
  }
  SmoothClosedPath(cr, xs.data(), ys.data(), static_cast<int>(xs.size()));
}

void PaintPattern(cairo_t* cr, const AlienDesign& d, const BodyShape& s) {
  // Seeded differently from PaintFamilyDetail, so spots and bubbles do not follow the same random
  // sequence.
  Rng rng(d.seed * 31 + 7);
  const Rgba ink = d.accent;
  const double w = s.halfWidth;
  switch (d.pattern) {
    case Pattern::None:
      break;
    case Pattern::Spots:
      for (int i = 0; i < 9; ++i) {
        const double a = rng.Uniform(0, 2 * M_PI);
        // Starting at 0.45 keeps the spot centres away from the middle of the body.
        const double r = rng.Uniform(0.45, 0.95);
        const double size = rng.Uniform(7, 15);
        EllipsePath(cr, kCentre + std::cos(a) * w * r, kCentre - std::sin(a) * s.top * r * 0.9, size, size * 0.85);
        SetColor(cr, WithAlpha(Lighter(ink, 0.15), 0.75));
        cairo_fill(cr);
      }
      break;
    case Pattern::Stripes:
      cairo_set_line_width(cr, 13);
      SetColor(cr, WithAlpha(ink, 0.7));
      for (int i = 0; i < 3; ++i) {
        const double y = kCentre - s.top * (0.78 - 0.3 * i);
        // The ends lie 10% beyond the half width, so the clip trims each stripe at the silhouette
        // instead of showing its cut end.
        cairo_move_to(cr, kCentre - w * 1.1, y + 10);
        cairo_curve_to(cr, kCentre - w * 0.4, y - 12, kCentre + w * 0.4, y - 12, kCentre + w * 1.1, y + 10);
        cairo_stroke(cr);
      }
      break;
    case Pattern::Belly: {
      cairo_pattern_t* p = cairo_pattern_create_radial(kCentre, kCentre + s.bottom * 0.45, 5, kCentre,
                                                       kCentre + s.bottom * 0.4, w * 0.7);
      const Rgba bellyColor = Lighter(d.body, 0.55);
      cairo_pattern_add_color_stop_rgba(p, 0, bellyColor.r, bellyColor.g, bellyColor.b, 0.95);
      cairo_pattern_add_color_stop_rgba(p, 0.8, bellyColor.r, bellyColor.g, bellyColor.b, 0.75);
      cairo_pattern_add_color_stop_rgba(p, 1, bellyColor.r, bellyColor.g, bellyColor.b, 0);
      EllipsePath(cr, kCentre, kCentre + s.bottom * 0.45, w * 0.68, s.bottom * 0.62);
      cairo_set_source(cr, p);
      cairo_fill(cr);
      // Only drops this function's reference; the context holds its own until another source is
      // set.
      cairo_pattern_destroy(p);
      break;
    }
    case Pattern::Rings:
      cairo_set_line_width(cr, 7);
      for (int i = 0; i < 3; ++i) {
        SetColor(cr, WithAlpha(i % 2 ? Lighter(ink, 0.3) : ink, 0.65));
        // The centre sits just above the head and, with y down, these angles cover the lower side
        // of the circle, so the arcs hang across the brow. The largest reaches down to 0.23 of top
        // above the body centre.
        cairo_arc(cr, kCentre, kCentre - s.top * 1.05, s.top * (0.42 + 0.2 * i), 0.15 * M_PI, 0.85 * M_PI);
        cairo_stroke(cr);
      }
      break;
  }
}

// Family details that sit on the skin: jelly bubbles, squid hood rim, beetle armour plates.
void PaintFamilyDetail(cairo_t* cr, const AlienDesign& d, const BodyShape& s) {
  const double w = s.halfWidth;
  if (d.group == 1) {
    Rng rng(d.seed);
    // From 4 bubbles at level 1 to 9 at level 15.
    for (int i = 0; i < 4 + d.level / 3; ++i) {
      const double x = kCentre + rng.Uniform(-0.6, 0.6) * w;
      const double y = kCentre + rng.Uniform(-0.2, 0.6) * s.bottom;
      const double r = rng.Uniform(3, 7);
      cairo_arc(cr, x, y, r, 0, 2 * M_PI);
      cairo_set_source_rgba(cr, 1, 1, 1, 0.28);
      cairo_fill_preserve(cr);
      cairo_set_line_width(cr, 1.5);
      cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
      cairo_stroke(cr);
    }
  } else if (d.group == 2) {
    cairo_set_line_width(cr, 5);
    SetColor(cr, WithAlpha(Darker(d.body, 0.35), 0.6));
    const double y = kCentre + s.bottom * 0.55;
    cairo_move_to(cr, kCentre - w * 0.95, y - 10);
    cairo_curve_to(cr, kCentre - w * 0.3, y + 14, kCentre + w * 0.3, y + 14, kCentre + w * 0.95, y - 10);
    cairo_stroke(cr);
  } else {
    // A helmet plate over the brow with rivets, and a seam down the shell.
    cairo_save(cr);
    const double rim = kCentre - s.top * 0.38;
    // Clips to everything above the rim, on top of the body clip already set, so refilling the
    // whole silhouette colours only the helmet.
    cairo_rectangle(cr, 0, 0, AlienPainter::kBodySize, rim);
    cairo_clip(cr);
    BodyPath(cr, d, s);
    ShadedFill(cr, kCentre, kCentre - s.top * 0.7, w, Darker(d.accent, 0.1), 0.35);
    // cairo_restore brings back the clip but not the path, so a leftover silhouette would
    // otherwise be drawn by the next stroke.
    cairo_new_path(cr);
    cairo_restore(cr);
    cairo_set_line_width(cr, 5);
    SetColor(cr, d.outline);
    cairo_move_to(cr, kCentre - w * 1.05, rim + 8);
    cairo_curve_to(cr, kCentre - w * 0.4, rim - 6, kCentre + w * 0.4, rim - 6, kCentre + w * 1.05, rim + 8);
    cairo_stroke(cr);
    cairo_move_to(cr, kCentre, kCentre - s.top);
    cairo_line_to(cr, kCentre, rim - 4);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    const int rivets = 2 + d.level / 4;
    for (int i = 0; i < rivets; ++i) {
      // The half step centres each rivet in its share of the 1.5 w span: two rivets land at 0.375
      // w either side of the middle.
      const double t = (i + 0.5) / rivets;
      const double x = kCentre - w * 0.75 + 1.5 * w * t;
      // The sine lifts the middle rivets up to 6 pixels, following the arch of the rim.
      const double y = rim - 10 - 6 * std::sin(M_PI * t);
      cairo_arc(cr, x, y, 4.5, 0, 2 * M_PI);
      SetColor(cr, Lighter(d.accent, 0.6));
      cairo_fill_preserve(cr);
      cairo_set_line_width(cr, 1.5);
      SetColor(cr, d.outline);
      cairo_stroke(cr);
    }
  }
}

}  // namespace

BodyShape AlienPainter::Shape(const AlienDesign& d) {
  BodyShape s;
  // Together with the 128-pixel half bitmap, the cap leaves at least 16 pixels beside the body for
  // wobble and outline.
  s.halfWidth = std::min(112.0, 96 * d.aspect);
  switch (d.group) {
    case 1:
      s.top = 96, s.bottom = 80;
      break;
    case 2:
      s.top = 110, s.bottom = 74;
      break;
    default:
      s.top = 90, s.bottom = 82;
      break;
  }
  return s;
}

PartArt AlienPainter::Body(const AlienDesign& d) {
  Canvas canvas(kBodySize, kBodySize);
  cairo_t* cr = canvas.cr();
  const BodyShape s = Shape(d);

  BodyPath(cr, d, s);
  ShadedFill(cr, kCentre, kCentre - s.top * 0.15, std::max(s.halfWidth, s.top), d.body);
  cairo_save(cr);
  // Uses the path left by the fill above, so ShadedFill has to preserve it. Clipping then clears
  // the path.
  cairo_clip(cr);
  PaintPattern(cr, d, s);
  PaintFamilyDetail(cr, d, s);
  // A rim shadow keeps the pattern looking wrapped around a round body.
  cairo_pattern_t* rim = cairo_pattern_create_radial(kCentre - 20, kCentre - 25, s.halfWidth * 0.5, kCentre, kCentre,
                                                     std::max(s.halfWidth, s.top) * 1.1);
  cairo_pattern_add_color_stop_rgba(rim, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(rim, 1, d.outline.r, d.outline.g, d.outline.b, 0.35);
  cairo_set_source(cr, rim);
  cairo_paint(cr);
  cairo_pattern_destroy(rim);
  cairo_restore(cr);

  Gloss(cr, kCentre - s.halfWidth * 0.35, kCentre - s.top * 0.6, s.halfWidth * 0.38, s.top * 0.22,
        d.group == 1 ? 0.7 : 0.5);
  Gloss(cr, kCentre + s.halfWidth * 0.45, kCentre - s.top * 0.45, 8, 6, 0.6);
  cairo_new_path(cr);
  // Rebuilt because the clip consumed the first path. Stroking outside the clip shows the line at
  // full width, not just its inner half.
  BodyPath(cr, d, s);
  Outline(cr, d.outline, kLine);
  cairo_new_path(cr);
  return {std::make_shared<engine::Bitmap>(canvas.ToBitmap()), static_cast<float>(kCentre),
          static_cast<float>(kCentre)};
}

}  // namespace art
