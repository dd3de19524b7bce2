/*
 * Builds a field picture in two stages: PaintSky writes the gradient and clouds straight into the
 * pixels, then cairo draws dots, sparkles and two planets over them. The sky has to come first
 * because it overwrites the whole canvas. The group picks the colours and also seeds the random
 * numbers, so a group gives the same picture each time.
 */
#include "art/BackgroundArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "art/Canvas.h"

namespace art {
namespace {

struct World {
  Rgba top, bottom;
  Rgba nebulae[3];
  Rgba planet, planet2;
};

// Field rejects groups outside 1..3 before calling this, so the default branch stands for group 3.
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

// Centre and radius are in full-resolution pixels; the colour's alpha is the blend strength at the
// very centre.
struct Cloud {
  double x, y, r;
  Rgba color;
};

// Sky gradient and nebulae straight into the pixels: pixman's radial gradients would cost
// several times as much over a full-screen picture.
void PaintSky(Canvas& canvas, const World& world, const Cloud* clouds, int count) {
  // Cairo must finish pending drawing before its memory is touched directly, and must be told
  // afterwards through mark_dirty.
  cairo_surface_flush(canvas.surface());
  unsigned char* data = cairo_image_surface_get_data(canvas.surface());
  const int stride = cairo_image_surface_get_stride(canvas.surface());
  // The sky is so smooth that it is worked out on a half-resolution grid, each value
  // covering two by two pixels; stars and planets are drawn sharp on top.
  const int w = (canvas.width() + 1) / 2, h = (canvas.height() + 1) / 2;
  // One row of float colours, refilled for each y. Clouds are blended here, before rounding to
  // bytes, so overlapping layers do not add up rounding errors.
  std::vector<float> rgb(static_cast<size_t>(w) * 3);
  for (int y = 0; y < h; ++y) {
    const Rgba sky = Mix(world.top, world.bottom, static_cast<double>(y) / (h - 1));
    for (int x = 0; x < w; ++x) {
      rgb[3 * x] = static_cast<float>(sky.r), rgb[3 * x + 1] = static_cast<float>(sky.g);
      rgb[3 * x + 2] = static_cast<float>(sky.b);
    }
    for (int i = 0; i < count; ++i) {
      const Cloud& c = clouds[i];
      // The grid row is doubled back to full pixels and measured in cloud radii. Rows at 1 or
      // beyond miss the circle, and skipping them keeps the square root below from going negative.
      const double dy = (2 * y - c.y) / c.r;
      if (dy * dy >= 1) continue;
      // Only the span of this row inside the cloud's circle.
      const double half = std::sqrt(1 - dy * dy) * c.r;
      // Halved into grid cells and clamped to the row. A span that lies wholly off one side ends
      // up with x1 below x0, and the loop does not run.
      const int x0 = std::max(0, static_cast<int>((c.x - half) / 2)),
                x1 = std::min(w - 1, static_cast<int>((c.x + half) / 2));
      // With d as the distance from the centre in radii, rest - dx * dx is 1 - d², and the blend
      // is ca times its square. At half the radius that is 0.75² = 0.56 of the full strength, and
      // it reaches zero smoothly at the rim, so no edge shows.
      const float inv = static_cast<float>(2 / c.r), rest = static_cast<float>(1 - dy * dy);
      const float cr = static_cast<float>(c.color.r), cg = static_cast<float>(c.color.g);
      const float cb = static_cast<float>(c.color.b), ca = static_cast<float>(c.color.a);
      for (int x = x0; x <= x1; ++x) {
        const float dx = (static_cast<float>(x) - static_cast<float>(c.x / 2)) * inv;
        const float inside = std::max(0.0f, rest - dx * dx);
        const float a = ca * inside * inside;
        float* px = &rgb[3 * x];
        px[0] += (cr - px[0]) * a, px[1] += (cg - px[1]) * a, px[2] += (cb - px[2]) * a;
      }
    }
    auto* row0 = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(2 * y) * stride);
    // With an odd height the last grid row covers a single pixel row, so the second pointer falls
    // back to the first instead of running past the data.
    auto* row1 = 2 * y + 1 < canvas.height()
                     ? reinterpret_cast<uint32_t*>(data + static_cast<size_t>(2 * y + 1) * stride)
                     : row0;
    for (int x = 0; x < w; ++x) {
      // A touch of ordered dither keeps the dark gradients from banding.
      const float dither = static_cast<float>(((x * 7 + y * 13) & 3) - 1.5) * 0.5f;
      // The dither is -0.75, -0.25, 0.25 or 0.75 of a colour step. The clamp keeps a very dark or
      // bright value from spilling into the neighbouring channel when shifted.
      auto channel = [dither](float v) {
        return static_cast<uint32_t>(std::clamp(v * 255.0f + 0.5f + dither, 0.0f, 255.0f));
      };
      const uint32_t px =
          0xFF000000u | channel(rgb[3 * x]) << 16 | channel(rgb[3 * x + 1]) << 8 | channel(rgb[3 * x + 2]);
      // With an odd width the second column of the last cell is clamped: at width 751, x = 375
      // writes column 750 twice.
      const int x2 = std::min(2 * x + 1, canvas.width() - 1);
      row0[2 * x] = row0[x2] = row1[2 * x] = row1[x2] = px;
    }
  }
  cairo_surface_mark_dirty(canvas.surface());
}

// The ring is drawn in two halves: the upper arc before the disc, which then covers part of it,
// and the lower arc afterwards, across the front.
void Planet(cairo_t* cr, double x, double y, double r, const Rgba& c, bool ring) {
  Glow(cr, x, y, r * 0.9, r * 1.5, WithAlpha(Lighter(c, 0.3), 0.25));
  if (ring) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -0.35);
    // The squash applies only while the arc is traced. Restoring before the stroke keeps the line
    // equally thick all round: for r = 70 the ring reaches 122.5 sideways and 34.3 up and down.
    cairo_scale(cr, 1, 0.28);
    cairo_arc(cr, 0, 0, r * 1.75, M_PI, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_line_width(cr, r * 0.12);
    SetColor(cr, WithAlpha(Lighter(c, 0.4), 0.7));
    cairo_stroke(cr);
  }
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  ShadedFill(cr, x, y, r, c, 0.35);
  // ShadedFill kept the disc's path, and it now becomes the clip that holds the bands and the
  // shadow inside the planet.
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
  if (group < 1 || group > 3) {
    throw std::out_of_range("[BackgroundArt] no background for group " + std::to_string(group));
  }
  const World world = WorldOf(group);
  Canvas canvas(kWidth, kHeight);
  cairo_t* cr = canvas.cr();
  // Clouds blend in list order, so a later one tints those before it where they overlap.
  const Cloud clouds[] = {{0.2 * kWidth, 0.25 * kHeight, 0.55 * kWidth, world.nebulae[0]},
                          {0.85 * kWidth, 0.55 * kHeight, 0.6 * kWidth, world.nebulae[1]},
                          {0.3 * kWidth, 0.85 * kHeight, 0.5 * kWidth, world.nebulae[2]},
                          {0.7 * kWidth, 0.12 * kHeight, 0.4 * kWidth, world.nebulae[0]}};
  PaintSky(canvas, world, clouds, 4);

  // All stars and sparkles draw from this one sequence, so adding, removing or reordering a draw
  // changes everything after it.
  Rng rng(static_cast<uint64_t>(group) * 977);
  for (int i = 0; i < 220; ++i) {
    const double x = rng.Uniform(0, kWidth), y = rng.Uniform(0, kHeight);
    const double r = rng.Uniform(0.6, 2.2);
    const double a = rng.Uniform(0.35, 0.95);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 0.95, a);
    cairo_fill(cr);
  }
  // The halo reaches at most 11 * 1.6 = 17.6 pixels, so the margin of 20 keeps sparkles from being
  // cut at the border.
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
