#pragma once
// The one-pixel arithmetic of the PixelCompositor. Every row kernel, whatever instruction
// set it uses, gives bit for bit what these give pixel by pixel.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/render/PixelCompositor.h"

namespace engine::pixel {

constexpr uint32_t kLow = 0x00FF00FFu;
constexpr uint32_t kOpaque = 0xFF000000u;

// Channels times k / 256, two at a time (k in 0..256).
inline uint32_t Scale(uint32_t p, uint32_t k) {
  const uint32_t rb = (((p & kLow) * k) >> 8) & kLow;
  const uint32_t ag = (((p >> 8) & kLow) * k) & ~kLow;
  return rb | ag;
}

// p + (q - p) * w / 256 on every channel (w in 0..255).
inline uint32_t Lerp(uint32_t p, uint32_t q, uint32_t w) {
  const uint32_t rb = (p & kLow) * (256 - w) + (q & kLow) * w;
  const uint32_t ag = ((p >> 8) & kLow) * (256 - w) + ((q >> 8) & kLow) * w;
  return ((rb >> 8) & kLow) | (ag & ~kLow);
}

// Premultiplied source over the target: d * (255 - sa) / 255 + s, rounded like SDL's blitters.
inline uint32_t Over(uint32_t d, uint32_t s) {
  const uint32_t ia = 255 - (s >> 24);
  if (ia == 0) return s | kOpaque;
  uint32_t rb = (d & kLow) * ia + 0x00800080u;
  rb = ((rb + ((rb >> 8) & kLow)) >> 8) & kLow;
  uint32_t ag = ((d >> 8) & kLow) * ia + 0x00800080u;
  ag = (ag + ((ag >> 8) & kLow)) & ~kLow;
  return (s + (rb | ag)) | kOpaque;
}

}  // namespace engine::pixel

namespace engine {

// A tint as multipliers of premultiplied channels, in 1/256ths.
struct PixelModulate {
  uint32_t r = 256, g = 256, b = 256, a = 256;
  bool identity = true;
  bool uniform = true;  // every channel scaled alike (a fade)

  PixelModulate(float tr, float tg, float tb, float ta) {
    auto unit = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    auto nearest = [](float v) { return static_cast<uint32_t>(v + 0.5f); };  // v >= 0
    const float alpha = unit(ta);
    a = nearest(alpha * 256);
    r = nearest(unit(tr) * alpha * 256);
    g = nearest(unit(tg) * alpha * 256);
    b = nearest(unit(tb) * alpha * 256);
    identity = a == 256 && r == 256 && g == 256 && b == 256;
    uniform = r == a && g == a && b == a;
  }
  uint32_t Apply(uint32_t p) const {
    if (identity) return p;
    if (uniform) return pixel::Scale(p, a);
    return ((((p >> 24) * a) >> 8) << 24) | (((((p >> 16) & 255) * r) >> 8) << 16) |
           (((((p >> 8) & 255) * g) >> 8) << 8) | (((p & 255) * b) >> 8);
  }
  // The tint alone, as a premultiplied pixel.
  uint32_t Solid() const {
    auto byte = [](uint32_t m) { return std::min<uint32_t>(255, (m * 255 + 128) >> 8); };
    return (byte(a) << 24) | (byte(r) << 16) | (byte(g) << 8) | byte(b);
  }
};

// The one-pixel rows: the whole row on a CPU without SIMD, the tails elsewhere. Pixels
// from `i` to `count`.
namespace pixel {

template <bool kIdentity, bool kCopy>
void NearestTail(uint32_t* out, int i, int count, int u, int v, int du, int dv, const PixelSource& source,
                 const PixelModulate& m) {
  const int w = source.width - 1, h = source.height - 1;
  const size_t pitch = static_cast<size_t>(source.pitch);
  for (; i < count; ++i) {
    const int fu = u + i * du, fv = v + i * dv;
    const int cu = std::clamp(fu >> 16, 0, w), cv = std::clamp(fv >> 16, 0, h);
    uint32_t s = source.pixels[static_cast<size_t>(cv) * pitch + static_cast<size_t>(cu)];
    if (s == 0) continue;
    if constexpr (!kIdentity) s = m.Apply(s);
    out[i] = kCopy ? (s | kOpaque) : Over(out[i], s);
  }
}

// The two texel rows a straight row mixes, and how much of the lower one.
struct SampleRows {
  const uint32_t* a;
  const uint32_t* b;
  uint32_t fv;
  SampleRows(const PixelSource& source, int v) {
    const int iv = v >> 16, h = source.height;
    const size_t pitch = static_cast<size_t>(source.pitch);
    fv = static_cast<uint32_t>(v >> 8) & 255u;
    a = source.pixels + static_cast<size_t>(std::clamp(iv, 0, h - 1)) * pitch;
    b = source.pixels + static_cast<size_t>(std::clamp(iv + 1, 0, h - 1)) * pitch;
  }
};

template <bool kIdentity, bool kCopy>
inline void SampleOne(uint32_t* out, int i, int u, int du, int w, const SampleRows& rows, const PixelModulate& m) {
  const int fu = u + i * du, iu = fu >> 16;
  const int ua = std::clamp(iu, 0, w - 1), ub = std::clamp(iu + 1, 0, w - 1);
  const uint32_t p00 = rows.a[ua], p01 = rows.a[ub], p10 = rows.b[ua], p11 = rows.b[ub];
  if ((p00 | p01 | p10 | p11) == 0) return;  // clear texels leave the target as it is
  uint32_t s = Lerp(Lerp(p00, p10, rows.fv), Lerp(p01, p11, rows.fv), static_cast<uint32_t>(fu >> 8) & 255u);
  if constexpr (!kIdentity) s = m.Apply(s);
  out[i] = kCopy ? (s | kOpaque) : Over(out[i], s);
}

template <bool kIdentity, bool kCopy>
void SampleTail(uint32_t* out, int i, int count, int u, int v, int du, const PixelSource& source,
                const PixelModulate& m) {
  const SampleRows rows(source, v);
  for (; i < count; ++i) SampleOne<kIdentity, kCopy>(out, i, u, du, source.width, rows, m);
}

inline void BlendTail(uint32_t* out, const uint32_t* in, int i, int count, bool backwards, const PixelModulate& m) {
  for (; i < count; ++i) {
    const uint32_t s = backwards ? in[-i] : in[i];
    if (s != 0) out[i] = Over(out[i], m.Apply(s));
  }
}

inline void OverTail(uint32_t* out, int i, int count, uint32_t s) {
  for (; i < count; ++i) out[i] = Over(out[i], s);
}

}  // namespace pixel
}  // namespace engine
