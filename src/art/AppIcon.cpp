/*
 * Paints one square picture from back to front and saves it as a PNG: a gradient tile, stars
 * clipped to it, the rim, a halo, then an alien bitmap. Lengths are fractions of the side, so one
 * layout serves each size.
 */
#include "art/AppIcon.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "art/AlienArt.h"
#include "art/Canvas.h"

namespace art {

void AppIcon::Write(const std::string& path, int sizePx) {
  if (sizePx < 16 || sizePx > 1024) throw std::out_of_range("[AppIcon] size outside 16..1024");
  const double s = sizePx;
  Canvas canvas(sizePx, sizePx);
  cairo_t* cr = canvas.cr();

  // The tile: deep space with a violet glow behind the alien.
  RoundedRect(cr, s * 0.03, s * 0.03, s * 0.94, s * 0.94, s * 0.2);
  cairo_pattern_t* sky = cairo_pattern_create_radial(s * 0.5, s * 0.45, s * 0.05, s * 0.5, s * 0.5, s * 0.7);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.36, 0.22, 0.62);
  cairo_pattern_add_color_stop_rgb(sky, 0.6, 0.10, 0.08, 0.27);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.04, 0.03, 0.12);
  cairo_set_source(cr, sky);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(sky);
  cairo_save(cr);
  cairo_clip(cr);
  // The seed is fixed and positions are drawn as fractions before scaling, so the stars sit in the
  // same places at every size.
  Rng rng(15);
  for (int i = 0; i < 18; ++i) {
    const double x = rng.Uniform(0.08, 0.92) * s;
    const double y = rng.Uniform(0.08, 0.92) * s;
    StarPath(cr, x, y, s * rng.Uniform(0.008, 0.022), s * 0.006, 4);
    SetColor(cr, {1, 1, 0.92, rng.Uniform(0.5, 0.95)});
    cairo_fill(cr);
  }
  cairo_restore(cr);
  // Filling the stars used up the path, and cairo_restore does not bring a path back, so the tile
  // is traced again for its rim. At 16 pixels the rim would be 0.32 wide; the lower limit makes it
  // 1.
  RoundedRect(cr, s * 0.03, s * 0.03, s * 0.94, s * 0.94, s * 0.2);
  Outline(cr, {0.72, 0.62, 1.0, 0.9}, std::max(1.0, s * 0.02));
  cairo_new_path(cr);

  // A mid-level alien of the first family: fierce enough to look hungry, round enough to read
  // at 16 pixels.
  auto alien = AlienArt::Picture(1, 8, static_cast<int>(std::lround(s * 0.74)));
  Glow(cr, s * 0.5, s * 0.52, s * 0.18, s * 0.46, {0.55, 1.0, 0.75, 0.35});
  PaintBitmap(cr, *alien, s * 0.5, s * 0.52, alien->width / 2.0, alien->height / 2.0);

  cairo_surface_flush(canvas.surface());
  if (cairo_surface_write_to_png(canvas.surface(), path.c_str()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("[AppIcon] cannot write " + path);
  }
}

}  // namespace art
