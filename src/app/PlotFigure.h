#pragma once
// One PNG of the balance report: a white image with a title, a legend and one or more
// panels side by side. Owns the cairo surface the panels draw on.

#include <string>
#include <utility>
#include <vector>

#include "app/PlotPanel.h"

typedef struct _cairo_surface cairo_surface_t;

class PlotFigure {
 public:
  PlotFigure(int width, int height, const std::string& title);
  ~PlotFigure();
  PlotFigure(const PlotFigure&) = delete;
  PlotFigure& operator=(const PlotFigure&) = delete;

  cairo_t* context() const { return _cr; }
  // The area of panel `index` of `count` equal columns under the title.
  PlotRect Column(int index, int count) const;
  // Coloured squares with labels, right-aligned on the title's line.
  void Legend(const std::vector<std::pair<std::string, PlotColor>>& items);
  bool WritePng(const std::string& path) const;

 private:
  int _width;
  int _height;
  cairo_surface_t* _surface;
  cairo_t* _cr;
};
