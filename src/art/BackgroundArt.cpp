#include "art/BackgroundArt.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "art/Canvas.h"

namespace art {
namespace {

struct World {
  Rgba top, bottom;
  Rgba nebulae[3];
  Rgba planet, planet2;
};

World WorldOf(int group) {
  switch (group) {
    case 1:
      return {{0.01, 0.07, 0.13, 1},
              {0.02, 0.22, 0.24, 1},
              {{0.1, 0.8, 0.7, 0.35}, {0.2, 0.9, 0.4, 0.25}, {0.1, 0.5, 0.9, 0.28}},
              Hsv(170, 0.6, 0.85),
              Hsv(95, 0.5, 0.8)};
    case 2:
      return {{0.05, 0.01, 0.12, 1},
              {0.2, 0.04, 0.26, 1},
              {{0.75, 0.2, 0.9, 0.35}, {1.0, 0.3, 0.65, 0.28}, {0.4, 0.3, 1.0, 0.25}},
              Hsv(300, 0.55, 0.9),
              Hsv(250, 0.5, 0.85)};
    default:
      return {{0.08, 0.01, 0.03, 1},
              {0.26, 0.06, 0.04, 1},
              {{1.0, 0.45, 0.1, 0.33}, {0.95, 0.15, 0.15, 0.28}, {1.0, 0.75, 0.2, 0.22}},
              Hsv(25, 0.7, 0.95),
              Hsv(5, 0.6, 0.8)};
  }
}

void Nebula(cairo_t* cr, double x, double y, double r, const Rgba& c) {
  cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
  cairo_pattern_add_color_stop_rgba(p, 0.55, c.r, c.g, c.b, c.a * 0.4);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  // Filling only the gradient's circle keeps a full-screen background cheap.
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void Planet(cairo_t* cr, double x, double y, double r, const Rgba& c, bool ring) {
  Glow(cr, x, y, r * 0.9, r * 1.5, WithAlpha(Lighter(c, 0.3), 0.25));
  if (ring) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -0.35);
    cairo_scale(cr, 1, 0.28);
    cairo_arc(cr, 0, 0, r * 1.75, M_PI, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_line_width(cr, r * 0.12);
    SetColor(cr, WithAlpha(Lighter(c, 0.4), 0.7));
    cairo_stroke(cr);
  }
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  ShadedFill(cr, x, y, r, c, 0.35);
  cairo_save(cr);
  cairo_clip(cr);
  cairo_set_line_width(cr, r * 0.16);
  for (int i = -1; i <= 1; ++i) {
    cairo_move_to(cr, x - r, y + i * r * 0.4);
    cairo_curve_to(cr, x - r * 0.3, y + i * r * 0.4 - r * 0.12, x + r * 0.3, y + i * r * 0.4 + r * 0.12, x + r,
                   y + i * r * 0.4);
    SetColor(cr, WithAlpha(Darker(c, 0.25), 0.4));
    cairo_stroke(cr);
  }
  // The night side.
  cairo_pattern_t* shade = cairo_pattern_create_linear(x - r, y - r, x + r, y + r);
  cairo_pattern_add_color_stop_rgba(shade, 0.45, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0.05, 0.65);
  cairo_set_source(cr, shade);
  cairo_paint(cr);
  cairo_pattern_destroy(shade);
  cairo_restore(cr);
  cairo_new_path(cr);
  if (ring) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -0.35);
    cairo_scale(cr, 1, 0.28);
    cairo_arc(cr, 0, 0, r * 1.75, 0, M_PI);
    cairo_restore(cr);
    cairo_set_line_width(cr, r * 0.12);
    SetColor(cr, WithAlpha(Lighter(c, 0.4), 0.8));
    cairo_stroke(cr);
  }
}

}  // namespace

engine::Bitmap BackgroundArt::Field(int group) {
  if (group < 1 || group > 3)
    throw std::out_of_range("[BackgroundArt] no background for group " + std::to_string(group));
  const World world = WorldOf(group);
  Canvas canvas(kWidth, kHeight);
  cairo_t* cr = canvas.cr();
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, kHeight);
  cairo_pattern_add_color_stop_rgb(sky, 0, world.top.r, world.top.g, world.top.b);
  cairo_pattern_add_color_stop_rgb(sky, 1, world.bottom.r, world.bottom.g, world.bottom.b);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);

  Rng rng(static_cast<uint64_t>(group) * 977);
  const double spots[][3] = {{0.2, 0.25, 0.55}, {0.85, 0.55, 0.6}, {0.3, 0.85, 0.5}, {0.7, 0.12, 0.4}};
  for (int i = 0; i < 4; ++i) {
    Nebula(cr, spots[i][0] * kWidth, spots[i][1] * kHeight, spots[i][2] * kWidth, world.nebulae[i % 3]);
  }
  for (int i = 0; i < 220; ++i) {
    const double x = rng.Uniform(0, kWidth), y = rng.Uniform(0, kHeight);
    const double r = rng.Uniform(0.6, 2.2);
    const double a = rng.Uniform(0.35, 0.95);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 0.95, a);
    cairo_fill(cr);
  }
  // A few bright twinkles with crosses.
  for (int i = 0; i < 12; ++i) {
    const double x = rng.Uniform(20, kWidth - 20), y = rng.Uniform(20, kHeight - 20);
    const double r = rng.Uniform(5, 11);
    Glow(cr, x, y, 0, r * 1.6, {1, 1, 0.9, 0.55});
    StarPath(cr, x, y, r, r * 0.18, 4);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_fill(cr);
  }
  Planet(cr, kWidth * 0.8, kHeight * 0.17, 70, world.planet, true);
  Planet(cr, kWidth * 0.14, kHeight * 0.68, 34, world.planet2, false);
  return canvas.ToBitmap();
}

}  // namespace art
