#pragma once
// Resizes a premultiplied picture with a triangle filter as wide as the larger of one
// texel and one output pixel: bilinear when growing, an area average when shrinking, so a
// picture made smaller once looks as smooth as the art it came from.

#include <cstdint>
#include <vector>

namespace engine {

class Resample {
 public:
  // `pixels` holds rows of `pitch`; the result holds rows of `outWidth`.
  static std::vector<uint32_t> Premultiplied(const uint32_t* pixels, int width, int height, int pitch, int outWidth,
                                             int outHeight);
};

}  // namespace engine
