#include "engine/render/Resample.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// For each output index, the input indices it reads and their weights (summing to 1).
struct Taps {
  std::vector<int> first;
  std::vector<int> count;
  std::vector<float> weights;  // count[i] weights per output, packed
  std::vector<int> offset;
};

// Growing: the tent of bilinear filtering. Shrinking: each output pixel averages the input
// it covers, weighted by how much of each texel it covers.
Taps Plan(int in, int out) {
  Taps t;
  t.first.resize(static_cast<size_t>(out));
  t.count.resize(static_cast<size_t>(out));
  t.offset.resize(static_cast<size_t>(out));
  const double scale = static_cast<double>(in) / out;
  for (int i = 0; i < out; ++i) {
    t.offset[static_cast<size_t>(i)] = static_cast<int>(t.weights.size());
    int lo = 0, hi = 0;
    if (scale <= 1) {
      const double at = (i + 0.5) * scale - 0.5;
      lo = std::clamp(static_cast<int>(std::floor(at)), 0, in - 1);
      hi = std::min(in - 1, lo + 1);
      const double f = std::clamp(at - lo, 0.0, 1.0);
      t.weights.push_back(static_cast<float>(hi == lo ? 1.0 : 1.0 - f));
      if (hi != lo) t.weights.push_back(static_cast<float>(f));
    } else {
      const double from = i * scale, to = (i + 1) * scale;
      lo = static_cast<int>(std::floor(from));
      hi = std::min(in - 1, static_cast<int>(std::ceil(to)) - 1);
      for (int k = lo; k <= hi; ++k) {
        const double cover = std::min<double>(k + 1, to) - std::max<double>(k, from);
        t.weights.push_back(static_cast<float>(std::max(0.0, cover) / scale));
      }
    }
    t.first[static_cast<size_t>(i)] = lo;
    t.count[static_cast<size_t>(i)] = hi - lo + 1;
  }
  return t;
}

}  // namespace

std::vector<uint32_t> Resample::Premultiplied(const uint32_t* pixels, int width, int height, int pitch, int outWidth,
                                              int outHeight) {
  if (!pixels || width <= 0 || height <= 0 || outWidth <= 0 || outHeight <= 0) return {};
  const Taps across = Plan(width, outWidth), down = Plan(height, outHeight);
  // Rows resized across, kept only while an output row below still reads them, so a big
  // picture never needs a second copy of itself in floats.
  const size_t rowFloats = static_cast<size_t>(outWidth) * 4;
  std::vector<float> window;
  int windowFirst = 0, windowRows = 0;
  auto across1 = [&](int y, float* o) {
    const uint32_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(pitch);
    for (int x = 0; x < outWidth; ++x) {
      float c[4] = {0, 0, 0, 0};
      const int f = across.first[static_cast<size_t>(x)];
      const float* w = across.weights.data() + across.offset[static_cast<size_t>(x)];
      for (int k = 0; k < across.count[static_cast<size_t>(x)]; ++k) {
        const uint32_t p = row[f + k];
        for (int ch = 0; ch < 4; ++ch) c[ch] += w[k] * static_cast<float>((p >> (8 * ch)) & 255u);
      }
      std::copy(c, c + 4, o + static_cast<size_t>(x) * 4);
    }
  };
  std::vector<uint32_t> out(static_cast<size_t>(outWidth) * static_cast<size_t>(outHeight));
  for (int y = 0; y < outHeight; ++y) {
    const int f = down.first[static_cast<size_t>(y)], n = down.count[static_cast<size_t>(y)];
    // Slide the window to rows [f, f + n): drop rows above, add rows below.
    if (f > windowFirst) {
      const int drop = std::min(windowRows, f - windowFirst);
      window.erase(window.begin(), window.begin() + static_cast<std::ptrdiff_t>(drop * rowFloats));
      windowRows -= drop;
      windowFirst = f;
    }
    while (windowFirst + windowRows < f + n) {
      window.resize(window.size() + rowFloats);
      across1(windowFirst + windowRows, window.data() + static_cast<size_t>(windowRows) * rowFloats);
      ++windowRows;
    }
    const float* w = down.weights.data() + down.offset[static_cast<size_t>(y)];
    for (int x = 0; x < outWidth; ++x) {
      float c[4] = {0, 0, 0, 0};
      for (int k = 0; k < n; ++k) {
        const float* m =
            window.data() + (static_cast<size_t>(f + k - windowFirst) * rowFloats) + static_cast<size_t>(x) * 4;
        for (int ch = 0; ch < 4; ++ch) c[ch] += w[k] * m[ch];
      }
      uint32_t p = 0;
      const float alpha = std::clamp(c[3], 0.0f, 255.0f);
      for (int ch = 0; ch < 4; ++ch) {
        // Premultiplied colour never exceeds its alpha.
        const float v = ch == 3 ? alpha : std::clamp(c[ch], 0.0f, alpha);
        p |= static_cast<uint32_t>(v + 0.5f) << (8 * ch);  // v >= 0: to nearest
      }
      out[static_cast<size_t>(y) * static_cast<size_t>(outWidth) + x] = p;
    }
  }
  return out;
}

}  // namespace engine
