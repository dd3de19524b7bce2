#include "engine/render/Resample.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
  // Rows resized across, kept in a ring only while an output row below still reads them, so a
  // big picture never needs a second copy of itself in floats.
  const size_t rowFloats = static_cast<size_t>(outWidth) * 4;
  const int ringRows = *std::max_element(down.count.begin(), down.count.end());
  std::vector<float> ring(rowFloats * static_cast<size_t>(ringRows));
  auto slot = [&](int y) { return ring.data() + static_cast<size_t>(y % ringRows) * rowFloats; };
  auto across1 = [&](int y, float* o) {
    const uint32_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(pitch);
    for (int x = 0; x < outWidth; ++x) {
      const int f = across.first[static_cast<size_t>(x)];
      const float* w = across.weights.data() + across.offset[static_cast<size_t>(x)];
      const int n = across.count[static_cast<size_t>(x)];
#if defined(__SSE2__)
      // The four channels side by side: the very sums the one-channel loop below makes.
      __m128 c = _mm_setzero_ps();
      for (int k = 0; k < n; ++k) {
        const __m128i p = _mm_cvtsi32_si128(static_cast<int>(row[f + k]));
        const __m128i wide = _mm_unpacklo_epi16(_mm_unpacklo_epi8(p, _mm_setzero_si128()), _mm_setzero_si128());
        c = _mm_add_ps(c, _mm_mul_ps(_mm_set1_ps(w[k]), _mm_cvtepi32_ps(wide)));
      }
      _mm_storeu_ps(o + static_cast<size_t>(x) * 4, c);
#else
      float c[4] = {0, 0, 0, 0};
      for (int k = 0; k < n; ++k) {
        const uint32_t p = row[f + k];
        for (int ch = 0; ch < 4; ++ch) c[ch] += w[k] * static_cast<float>((p >> (8 * ch)) & 255u);
      }
      std::copy(c, c + 4, o + static_cast<size_t>(x) * 4);
#endif
    }
  };
  std::vector<uint32_t> out(static_cast<size_t>(outWidth) * static_cast<size_t>(outHeight));
  int made = 0;  // rows resized across so far: [0, made)
  std::vector<const float*> rowsIn(static_cast<size_t>(ringRows));
  for (int y = 0; y < outHeight; ++y) {
    const int f = down.first[static_cast<size_t>(y)], n = down.count[static_cast<size_t>(y)];
    // Output rows read input rows in order, never one that has left the ring.
    made = std::max(made, f);
    for (; made < f + n; ++made) across1(made, slot(made));
    const float* w = down.weights.data() + down.offset[static_cast<size_t>(y)];
    const int taps = n;
    for (int k = 0; k < taps; ++k) rowsIn[static_cast<size_t>(k)] = slot(f + k);
    uint32_t* o = out.data() + static_cast<size_t>(y) * static_cast<size_t>(outWidth);
    for (int x = 0; x < outWidth; ++x) {
#if defined(__SSE2__)
      __m128 c = _mm_setzero_ps();
      for (int k = 0; k < taps; ++k)
        c = _mm_add_ps(c, _mm_mul_ps(_mm_set1_ps(w[k]), _mm_loadu_ps(rowsIn[static_cast<size_t>(k)] + x * 4)));
      // Premultiplied colour never exceeds its alpha; then to nearest (every value >= 0).
      const __m128 alpha =
          _mm_min_ps(_mm_max_ps(_mm_shuffle_ps(c, c, _MM_SHUFFLE(3, 3, 3, 3)), _mm_setzero_ps()), _mm_set1_ps(255.0f));
      const __m128 v = _mm_min_ps(_mm_max_ps(c, _mm_setzero_ps()), alpha);
      const __m128i i = _mm_cvttps_epi32(_mm_add_ps(v, _mm_set1_ps(0.5f)));
      o[x] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(i, i), i)));
#else
      float c[4] = {0, 0, 0, 0};
      for (int k = 0; k < taps; ++k) {
        for (int ch = 0; ch < 4; ++ch) c[ch] += w[k] * rowsIn[static_cast<size_t>(k)][x * 4 + ch];
      }
      uint32_t p = 0;
      const float alpha = std::clamp(c[3], 0.0f, 255.0f);
      for (int ch = 0; ch < 4; ++ch) {
        // Premultiplied colour never exceeds its alpha.
        const float v = ch == 3 ? alpha : std::clamp(c[ch], 0.0f, alpha);
        p |= static_cast<uint32_t>(v + 0.5f) << (8 * ch);  // v >= 0: to nearest
      }
      o[x] = p;
#endif
    }
  }
  return out;
}

}  // namespace engine
