#include "art/DangerArt.h"

#include <cmath>

#include "art/Canvas.h"

namespace art {
namespace {

constexpr Rgba kCueInk{0.07, 0.03, 0.12, 1};
constexpr Rgba kHazard{1.0, 0.5, 0.1, 1};
constexpr Rgba kSign{1.0, 0.84, 0.15, 1};
constexpr int kSpikes = 12;

}  // namespace

engine::Bitmap DangerArt::Ring() {
  const int size = 256;
  const double c = size / 2.0;
  const double band = c * kRingShare, width = 12, tip = c - 6;
  Canvas canvas(size, size);
  cairo_t* cr = canvas.cr();
  // Spikes first, the band over their bases, so the outline runs around the whole crown.
  cairo_new_path(cr);
  for (int i = 0; i < kSpikes; ++i) {
    const double a = 2 * M_PI * i / kSpikes, half = M_PI / kSpikes * 0.55;
    cairo_move_to(cr, c + std::cos(a - half) * band, c + std::sin(a - half) * band);
    cairo_line_to(cr, c + std::cos(a) * tip, c + std::sin(a) * tip);
    cairo_line_to(cr, c + std::cos(a + half) * band, c + std::sin(a + half) * band);
    cairo_close_path(cr);
  }
  cairo_new_sub_path(cr);
  cairo_arc(cr, c, c, band + width / 2, 0, 2 * M_PI);
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, c, c, band - width / 2, 2 * M_PI, 0);
  Outline(cr, kCueInk, 10);
  SetColor(cr, kHazard);
  cairo_fill(cr);
  // A light seam along the band keeps it visible on dark fields in grey too.
  cairo_arc(cr, c, c, band, 0, 2 * M_PI);
  SetColor(cr, {1, 0.92, 0.75, 0.9});
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  return canvas.ToBitmap();
}

engine::Bitmap DangerArt::Badge() {
  const int size = 96;
  Canvas canvas(size, size);
  cairo_t* cr = canvas.cr();
  const double top = 10, bottom = 86, left = 8, right = 88, cx = size / 2.0;
  cairo_new_path(cr);
  cairo_move_to(cr, cx, top);
  cairo_line_to(cr, right, bottom);
  cairo_line_to(cr, left, bottom);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  Outline(cr, kCueInk, 12);
  SetColor(cr, kSign);
  cairo_fill(cr);
  // The "!" as shapes, so it needs no font.
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 6, 36);
  cairo_line_to(cr, cx + 6, 36);
  cairo_line_to(cr, cx + 3.5, 64);
  cairo_line_to(cr, cx - 3.5, 64);
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, 74, 5.5, 0, 2 * M_PI);
  SetColor(cr, kCueInk);
  cairo_fill(cr);
  return canvas.ToBitmap();
}

}  // namespace art
