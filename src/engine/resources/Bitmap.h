#pragma once
// A picture in memory: what the procedural art draws and what the renderer uploads.

#include <cstdint>
#include <vector>

namespace engine {

struct Bitmap {
  int width = 0;
  int height = 0;
  // Premultiplied ARGB32 in native byte order, rows top to bottom, exactly cairo's
  // CAIRO_FORMAT_ARGB32 with a stride of width * 4.
  std::vector<uint32_t> pixels;
  // The size the picture stands for, when it was drawn smaller than that (art made at the
  // size the window shows it); 0 means its own size.
  int logicalWidth = 0, logicalHeight = 0;

  bool Empty() const { return width <= 0 || height <= 0; }
  int shownWidth() const { return logicalWidth > 0 ? logicalWidth : width; }
  int shownHeight() const { return logicalHeight > 0 ? logicalHeight : height; }
};

}  // namespace engine
