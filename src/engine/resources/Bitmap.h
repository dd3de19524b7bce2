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

  bool Empty() const { return width <= 0 || height <= 0; }
};

}  // namespace engine
