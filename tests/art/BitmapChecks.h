#pragma once
// Pixel measures shared by the art tests.

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/resources/Bitmap.h"

namespace arttest {

inline int Channel(uint32_t px, int shift) { return static_cast<int>((px >> shift) & 0xFF); }

inline bool IsFlat(const engine::Bitmap& b) {
  for (uint32_t px : b.pixels) {
    if (px != b.pixels.front()) return false;
  }
  return true;
}

// Premultiplied ARGB: no colour channel may exceed its alpha.
inline bool IsPremultiplied(const engine::Bitmap& b) {
  for (uint32_t px : b.pixels) {
    const int a = Channel(px, 24);
    if (Channel(px, 16) > a || Channel(px, 8) > a || Channel(px, 0) > a) return false;
  }
  return true;
}

// Mean absolute difference per channel (0..255) of two bitmaps of the same size.
inline double MeanDifference(const engine::Bitmap& a, const engine::Bitmap& b) {
  double sum = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) {
    for (int shift : {0, 8, 16, 24}) sum += std::abs(Channel(a.pixels[i], shift) - Channel(b.pixels[i], shift));
  }
  return sum / (4.0 * static_cast<double>(a.pixels.size()));
}

}  // namespace arttest
