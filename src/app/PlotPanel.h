#pragma once
// One set of axes inside a report figure: a data range mapped onto a rectangle of the
// image, a frame with grid lines and tick labels, and the marks the balance plots need
// (bands, lines, bars). Drawn with cairo's own text, which finds DejaVu Sans through
// fontconfig; the figure owns the surface.

#include <functional>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;

struct PlotColor {
  double r = 0, g = 0, b = 0, a = 1;
  PlotColor WithAlpha(double alpha) const { return {r, g, b, alpha}; }
};

struct PlotRect {
  double x = 0, y = 0, width = 0, height = 0;
};

class PlotPanel {
 public:
  using TickFormat = std::function<std::string(double)>;

  PlotPanel(cairo_t* cr, PlotRect area, std::string title);

  void SetRanges(double x0, double x1, double y0, double y1);
  // Frame, grid and labels. Ticks fall on round steps (1, 2 or 5 times a power of ten, and
  // whole numbers on y when `integerY`), about `xTicks` of them across.
  void DrawAxes(const std::string& xLabel, const std::string& yLabel, const TickFormat& xFormat = nullptr,
                bool integerY = true, int xTicks = 6);

  void FillBand(const std::vector<double>& xs, const std::vector<double>& low, const std::vector<double>& high,
                PlotColor color);
  void Polyline(const std::vector<double>& xs, const std::vector<double>& ys, PlotColor color, double width = 2);
  // A bar between two x values from y0 up to y1, in data units.
  void Bar(double x0, double x1, double y0, double y1, PlotColor color);
  // A line of text in the middle of the plot area (for "no deaths in 100 games").
  void Note(const std::string& text);

  static std::vector<double> Ticks(double low, double high, int wanted, bool integers);
  static std::string Number(double value);

 private:
  double X(double value) const;
  double Y(double value) const;

  cairo_t* _cr;
  PlotRect _plot;  // the data area inside the panel's margins
  double _x0 = 0, _x1 = 1, _y0 = 0, _y1 = 1;
};
