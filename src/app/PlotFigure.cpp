/*
 * Creates a cairo image, paints it white and writes the title, then lends its context and column
 * rectangles to the panels that draw on it. The legend shares the title's line, and WritePng saves
 * what has been drawn by then.
 */
#include "app/PlotFigure.h"

#include <cairo.h>

namespace {
constexpr double kTitleHeight = 40;
}

// The context is created from the surface, so _surface must stay declared before _cr in the class.
PlotFigure::PlotFigure(int width, int height, const std::string& title)
    : _width(width),
      _height(height),
      _surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      _cr(cairo_create(_surface)) {
  cairo_set_source_rgb(_cr, 1, 1, 1);
  cairo_paint(_cr);
  cairo_set_source_rgb(_cr, 0.1, 0.1, 0.14);
  cairo_select_font_face(_cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(_cr, 16);
  cairo_move_to(_cr, 16, 26);
  cairo_show_text(_cr, title.c_str());
}

PlotFigure::~PlotFigure() {
  cairo_destroy(_cr);
  cairo_surface_destroy(_surface);
}

PlotRect PlotFigure::Column(int index, int count) const {
  // With a width of 900 and three columns, index 1 starts at 300 and is 300 wide.
  const double width = static_cast<double>(_width) / count;
  return {width * index, kTitleHeight, width, _height - kTitleHeight};
}

void PlotFigure::Legend(const std::vector<std::pair<std::string, PlotColor>>& items) {
  cairo_select_font_face(_cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(_cr, 12);
  double x = _width - 16;
  // Walks backwards because x moves left from the margin, so the items still read in their given
  // order.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    cairo_text_extents_t e;
    cairo_text_extents(_cr, it->first.c_str(), &e);
    x -= e.x_advance;
    cairo_set_source_rgb(_cr, 0.15, 0.16, 0.2);
    cairo_move_to(_cr, x, 25);
    cairo_show_text(_cr, it->first.c_str());
    x -= 18;
    const PlotColor& c = it->second;
    cairo_set_source_rgba(_cr, c.r, c.g, c.b, c.a);
    cairo_rectangle(_cr, x, 14, 12, 12);
    cairo_fill(_cr);
    x -= 18;
  }
}

bool PlotFigure::WritePng(const std::string& path) const {
  cairo_surface_flush(_surface);
  return cairo_surface_write_to_png(_surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}
