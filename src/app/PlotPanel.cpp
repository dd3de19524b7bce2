/*
 * Maps a data range onto a pixel rectangle and draws axes, bands, lines and bars there through
 * cairo. The constructor carves the plot area out of the panel; SetRanges belongs before DrawAxes
 * and the marks, since X and Y read the ranges at the moment of drawing. Marks paint over what is
 * already there, so the order of calls decides what lies on top. Colour, font and line width stay
 * set in the shared context after a call, so the methods set their own first.
 */
#include "app/PlotPanel.h"

#include <cairo.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kLeft = 58, kRight = 14, kTop = 30, kBottom = 44;
constexpr PlotColor kInk{0.15, 0.16, 0.2, 1};
constexpr PlotColor kGrid{0.86, 0.87, 0.9, 1};

void Use(cairo_t* cr, PlotColor c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void Font(cairo_t* cr, double size, bool bold = false) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

// Draws text with its anchor at (x, y): ax 0 left, 0.5 centre, 1 right; ay likewise, 0 top.
void Label(cairo_t* cr, const std::string& text, double x, double y, double ax, double ay) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  // The bearing is negative for ink above the baseline, so subtracting it puts the top of the ink
  // at y when ay is 0.
  cairo_move_to(cr, x - e.x_advance * ax, y - e.y_bearing - e.height * ay);
  cairo_show_text(cr, text.c_str());
}

}  // namespace

PlotPanel::PlotPanel(cairo_t* cr, PlotRect area, std::string title) : _cr(cr) {
  // At least 10 pixels remain each way, even in an area smaller than the margins, so the scale
  // never collapses or flips.
  _plot = {area.x + kLeft, area.y + kTop, std::max(10.0, area.width - kLeft - kRight),
           std::max(10.0, area.height - kTop - kBottom)};
  Use(_cr, kInk);
  Font(_cr, 13, true);
  Label(_cr, title, _plot.x, area.y + 8, 0, 0);
}

void PlotPanel::SetRanges(double x0, double x1, double y0, double y1) {
  _x0 = x0;
  // An empty or reversed range becomes one unit wide, so X cannot divide by zero: 5 to 5 turns
  // into 5 to 6.
  _x1 = x1 > x0 ? x1 : x0 + 1;
  _y0 = y0;
  _y1 = y1 > y0 ? y1 : y0 + 1;
}

double PlotPanel::X(double value) const { return _plot.x + (value - _x0) / (_x1 - _x0) * _plot.width; }
// Flipped because image y grows downward: _y0 lands on the bottom edge and _y1 on the top.
double PlotPanel::Y(double value) const { return _plot.y + _plot.height - (value - _y0) / (_y1 - _y0) * _plot.height; }

std::vector<double> PlotPanel::Ticks(double low, double high, int wanted, bool integers) {
  std::vector<double> ticks;
  if (!(high > low) || wanted < 1) return {low};
  const double raw = (high - low) / wanted;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  double step = power;
  for (double m : {1.0, 2.0, 5.0, 10.0}) {
    step = m * power;
    if (step >= raw) break;
  }
  // For 0 to 2 with 5 wanted the step of 0.5 becomes 1, giving 0, 1 and 2.
  if (integers) step = std::max(1.0, std::round(step));
  // The tiny tolerance keeps end ticks that rounding errors would push just outside the range.
  for (double t = std::ceil(low / step - 1e-9) * step; t <= high + step * 1e-9; t += step) ticks.push_back(t);
  return ticks;
}

std::string PlotPanel::Number(double value) {
  // Accumulated steps can miss zero slightly, which would otherwise print as "0.0" or "-0.0".
  if (std::fabs(value) < 1e-9) return "0";
  const double magnitude = std::fabs(value);
  if (magnitude >= 10000) return fmt::format("{:.0f}k", value / 1000);
  if (magnitude == std::floor(magnitude)) return fmt::format("{:.0f}", value);
  return fmt::format("{:.1f}", value);
}

void PlotPanel::DrawAxes(const std::string& xLabel, const std::string& yLabel, const TickFormat& xFormat, bool integerY,
                         int xTicks) {
  cairo_set_line_width(_cr, 1);
  Font(_cr, 11);
  for (double t : Ticks(_y0, _y1, 5, integerY)) {
    Use(_cr, kGrid);
    // The half pixel centres the thin line on one row of pixels, so it stays sharp.
    cairo_move_to(_cr, _plot.x, std::round(Y(t)) + 0.5);
    cairo_line_to(_cr, _plot.x + _plot.width, std::round(Y(t)) + 0.5);
    cairo_stroke(_cr);
    Use(_cr, kInk);
    Label(_cr, Number(t), _plot.x - 6, Y(t), 1, 0.5);
  }
  for (double t : Ticks(_x0, _x1, xTicks, false)) {
    Use(_cr, kGrid);
    cairo_move_to(_cr, std::round(X(t)) + 0.5, _plot.y);
    cairo_line_to(_cr, std::round(X(t)) + 0.5, _plot.y + _plot.height);
    cairo_stroke(_cr);
    Use(_cr, kInk);
    Label(_cr, xFormat ? xFormat(t) : Number(t), X(t), _plot.y + _plot.height + 6, 0.5, 0);
  }
  Use(_cr, kInk);
  cairo_rectangle(_cr, _plot.x + 0.5, _plot.y + 0.5, _plot.width - 1, _plot.height - 1);
  cairo_stroke(_cr);
  Font(_cr, 12);
  Label(_cr, xLabel, _plot.x + _plot.width / 2, _plot.y + _plot.height + 24, 0.5, 0);
  // Save and restore confine the quarter turn, which makes the label read upwards, to this one
  // text.
  cairo_save(_cr);
  cairo_translate(_cr, _plot.x - 44, _plot.y + _plot.height / 2);
  cairo_rotate(_cr, -M_PI / 2);
  Label(_cr, yLabel, 0, 0, 0.5, 0.5);
  cairo_restore(_cr);
}

void PlotPanel::FillBand(const std::vector<double>& xs, const std::vector<double>& low, const std::vector<double>& high,
                         PlotColor color) {
  const size_t n = std::min({xs.size(), low.size(), high.size()});
  if (n < 2) return;
  cairo_move_to(_cr, X(xs[0]), Y(high[0]));
  for (size_t i = 1; i < n; ++i) cairo_line_to(_cr, X(xs[i]), Y(high[i]));
  // Returns along the lower edge from right to left, so the outline does not cross itself. The
  // test decrements i because an unsigned index cannot go below zero.
  for (size_t i = n; i-- > 0;) cairo_line_to(_cr, X(xs[i]), Y(low[i]));
  cairo_close_path(_cr);
  Use(_cr, color);
  cairo_fill(_cr);
}

void PlotPanel::Polyline(const std::vector<double>& xs, const std::vector<double>& ys, PlotColor color, double width) {
  const size_t n = std::min(xs.size(), ys.size());
  if (n < 2) return;
  cairo_move_to(_cr, X(xs[0]), Y(ys[0]));
  for (size_t i = 1; i < n; ++i) cairo_line_to(_cr, X(xs[i]), Y(ys[i]));
  Use(_cr, color);
  cairo_set_line_width(_cr, width);
  cairo_set_line_join(_cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(_cr);
}

void PlotPanel::Bar(double x0, double x1, double y0, double y1, PlotColor color) {
  if (y1 <= y0) return;
  const double left = X(x0), right = X(x1);
  // Starts at the top edge, Y(y1), and keeps at least one pixel of width so that narrow bars stay
  // visible.
  cairo_rectangle(_cr, left, Y(y1), std::max(1.0, right - left), Y(y0) - Y(y1));
  Use(_cr, color);
  cairo_fill(_cr);
}

void PlotPanel::Note(const std::string& text) {
  Use(_cr, kInk.WithAlpha(0.6));
  Font(_cr, 13);
  Label(_cr, text, _plot.x + _plot.width / 2, _plot.y + _plot.height / 2, 0.5, 0.5);
}
