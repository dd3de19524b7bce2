#include "engine/render/PixelCompositor.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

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

// Whole numbers below and above, for coordinates held to +-2^30 (std::floor and std::ceil are
// calls without SSE4.1, and these run for every row).
inline int Floor(double v) {
  v = std::clamp(v, -1073741824.0, 1073741824.0);
  const int i = static_cast<int>(v);
  return i - (v < i);
}
inline int Ceil(double v) {
  v = std::clamp(v, -1073741824.0, 1073741824.0);
  const int i = static_cast<int>(v);
  return i + (v > i);
}

// 16.16 fixed point, to nearest (ties to even where SSE2 converts, which no draw can tell).
inline int Fixed(double v) {
#if defined(__SSE2__)
  return _mm_cvtsd_si32(_mm_set_sd(v * 65536.0));
#else
  return static_cast<int>(std::lround(v * 65536.0));
#endif
}

#if defined(__SSE2__)
// Four premultiplied texels `s` (optionally tinted) over four pixels `d`; bit for bit Over()
// and Modulate::Apply() on each.
inline __m128i Blend4(__m128i d, __m128i s, bool tinted, __m128i tint) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i half = _mm_set1_epi16(128), full = _mm_set1_epi16(255);
  auto blend = [&](__m128i dd, __m128i ss) {
    if (tinted) ss = _mm_srli_epi16(_mm_mullo_epi16(ss, tint), 8);
    const __m128i alpha =
        _mm_shufflehi_epi16(_mm_shufflelo_epi16(ss, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(dd, _mm_sub_epi16(full, alpha)), half);
    t = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    return _mm_add_epi16(t, ss);
  };
  const __m128i lo = blend(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero));
  const __m128i hi = blend(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero));
  return _mm_or_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(static_cast<int>(kOpaque)));
}

// Four texels tinted, to be written as they are (an opaque picture at full alpha).
inline __m128i Tint4(__m128i s, __m128i tint) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), tint), 8);
  const __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), tint), 8);
  return _mm_or_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(static_cast<int>(kOpaque)));
}
#endif

// One colour over a row of pixels, four at a time where SSE2 is there; bit for bit Over().
void OverRow(uint32_t* out, int count, uint32_t s) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i src = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(s)), zero);
  const __m128i ia = _mm_set1_epi16(static_cast<short>(255 - (s >> 24)));
  const __m128i half = _mm_set1_epi16(128), opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
  auto blend = [&](__m128i d) {
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(d, ia), half);
    t = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    return _mm_add_epi16(t, src);
  };
  for (; i + 4 <= count; i += 4) {
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
    const __m128i lo = blend(_mm_unpacklo_epi8(d, zero)), hi = blend(_mm_unpackhi_epi8(d, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
  }
#endif
  for (; i < count; ++i) out[i] = Over(out[i], s);
}

// Cuts a convex polygon (at most 8 points) to the part whose texels may not be clear: the
// source's box grown by a texel, its corners cut two texels out (enough for the filter and
// for the edge texels repeated); returns the new count (at most 16) in `out`.
int TrimToOpaque(const PixelPoint* points, int count, const PixelAffine& toTexel, const PixelSource& source,
                 PixelPoint* out) {
  PixelPoint a[16], b[16];
  int n = std::min(count, 8);
  for (int i = 0; i < n; ++i) a[i] = toTexel.Apply(points[i]);
  // Kept: nx * x + ny * y <= limit.
  struct Side {
    double nx, ny, limit;
  };
  const Side sides[8] = {{-1, 0, 1.0 - source.boxX0},   {0, -1, 1.0 - source.boxY0},   {1, 0, source.boxX1 + 1.0},
                         {0, 1, source.boxY1 + 1.0},    {-1, -1, 2.0 - source.sumMin}, {1, 1, source.sumMax + 2.0},
                         {-1, 1, 2.0 - source.diffMin}, {1, -1, source.diffMax + 2.0}};
  PixelPoint* in = a;
  PixelPoint* res = b;
  for (const Side& side : sides) {
    if (n < 3) break;
    auto over = [&](const PixelPoint& p) { return side.nx * p.x + side.ny * p.y - side.limit; };
    if (std::all_of(in, in + n, [&](const PixelPoint& p) { return over(p) <= 0; })) continue;  // nothing to cut
    int m = 0;
    for (int i = 0; i < n; ++i) {
      const PixelPoint& p = in[i];
      const PixelPoint& q = in[i + 1 == n ? 0 : i + 1];
      const double op = over(p), oq = over(q);
      if (op <= 0 && m < 16) res[m++] = p;
      if ((op <= 0) != (oq <= 0) && m < 16) {
        const double t = op / (op - oq);
        res[m++] = {p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)};
      }
    }
    n = std::min(m, 16);
    std::swap(in, res);
  }
  const PixelAffine back = toTexel.Inverse();
  for (int i = 0; i < n; ++i) out[i] = back.Apply(in[i]);
  return n;
}

}  // namespace

void PixelSource::Survey(std::vector<uint16_t>& spans) {
  spans.assign(static_cast<size_t>(std::max(height, 0)) * 2, 0);
  boxX0 = width;
  boxY0 = height;
  boxX1 = boxY1 = 0;
  sumMin = diffMin = width + height;
  sumMax = diffMax = -(width + height);
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(pitch);
    int first = 0, last = width;
    while (first < width && (row[first] >> 24) == 0) ++first;
    while (last > first && (row[last - 1] >> 24) == 0) --last;
    // A clear texel may still carry colour; premultiplied, it adds nothing, so it is skipped.
    spans[static_cast<size_t>(y) * 2] = static_cast<uint16_t>(first);
    spans[static_cast<size_t>(y) * 2 + 1] = static_cast<uint16_t>(last);
    if (first < last) {
      boxX0 = std::min(boxX0, first);
      boxX1 = std::max(boxX1, last);
      boxY0 = std::min(boxY0, y);
      boxY1 = y + 1;
      // The squares of texels first .. last - 1 of row y.
      sumMin = std::min(sumMin, first + y);
      sumMax = std::max(sumMax, last + y + 1);
      diffMin = std::min(diffMin, first - y - 1);
      diffMax = std::max(diffMax, last - y);
    }
  }
  if (boxX0 >= boxX1) boxX0 = boxX1 = boxY0 = boxY1 = sumMin = sumMax = diffMin = diffMax = 0;
  rowSpans = spans.data();
  uniform = width > 0 && height > 0;
  uniformColour = uniform ? pixels[0] : 0;
  for (int y = 0; y < height && uniform; ++y) {
    const uint32_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(pitch);
    uniform = std::all_of(row, row + width, [this](uint32_t p) { return p == uniformColour; });
  }
}

PixelAffine PixelAffine::Inverse() const {
  const double det = a * d - b * c;
  if (std::fabs(det) < 1e-12) return {1, 0, 0, 1, 0, 0};
  PixelAffine r{d / det, -b / det, -c / det, a / det, 0, 0};
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

// The tint as multipliers of premultiplied channels, in 1/256ths.
struct PixelCompositor::Modulate {
  uint32_t r = 256, g = 256, b = 256, a = 256;
  bool identity = true;
  bool uniform = true;  // every channel scaled alike (a fade)

  explicit Modulate(PixelTint t) {
    auto unit = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    auto nearest = [](float v) { return static_cast<uint32_t>(v + 0.5f); };  // v >= 0
    const float alpha = unit(t.a);
    a = nearest(alpha * 256);
    r = nearest(unit(t.r) * alpha * 256);
    g = nearest(unit(t.g) * alpha * 256);
    b = nearest(unit(t.b) * alpha * 256);
    identity = a == 256 && r == 256 && g == 256 && b == 256;
    uniform = r == a && g == a && b == a;
  }
  uint32_t Apply(uint32_t p) const {
    if (identity) return p;
    if (uniform) return Scale(p, a);
    return ((((p >> 24) * a) >> 8) << 24) | (((((p >> 16) & 255) * r) >> 8) << 16) |
           (((((p >> 8) & 255) * g) >> 8) << 8) | (((p & 255) * b) >> 8);
  }
  // The tint alone, as a premultiplied pixel.
  uint32_t Solid() const {
    auto byte = [](uint32_t m) { return std::min<uint32_t>(255, (m * 255 + 128) >> 8); };
    return (byte(a) << 24) | (byte(r) << 16) | (byte(g) << 8) | byte(b);
  }
};

PixelCompositor::PixelCompositor(PixelTarget target) { SetTarget(target); }

void PixelCompositor::SetTarget(PixelTarget target) {
  _target = target;
  ClearClip();
}

void PixelCompositor::SetClip(int x0, int y0, int x1, int y1) {
  _clipX0 = std::clamp(x0, 0, _target.width);
  _clipY0 = std::clamp(y0, 0, _target.height);
  _clipX1 = std::clamp(x1, _clipX0, _target.width);
  _clipY1 = std::clamp(y1, _clipY0, _target.height);
  _clipped = true;
}

void PixelCompositor::ClearClip() {
  _clipX0 = _clipY0 = 0;
  _clipX1 = _target.width;
  _clipY1 = _target.height;
  _clipped = false;
}

void PixelCompositor::Fill(uint32_t rgb) {
  if (!_target.pixels) return;
  const uint32_t p = rgb | kOpaque;
  for (int y = 0; y < _target.height; ++y) {
    uint32_t* row = _target.pixels + static_cast<size_t>(y) * static_cast<size_t>(_target.pitch);
    std::fill(row, row + _target.width, p);
  }
}

void PixelCompositor::FillPolygon(const PixelPoint* points, int count, const PixelSource* source,
                                  const PixelAffine& toTexel, PixelTint tint) {
  if (!_target.pixels || count < 3) return;
  if (source && (!source->pixels || source->width <= 0 || source->height <= 0)) return;
  const Modulate m(tint);
  if (m.a == 0) return;
  if (source && source->uniform && source->uniformColour == 0) return;
  if (source && !source->uniform && CopyAligned(points, count, *source, toTexel, m)) return;
  PixelPoint trimmed[16];
  if (source && source->rowSpans && !source->uniform) {
    if (source->boxX0 >= source->boxX1) return;  // nothing but clear texels
    // Keep to the texels that are not clear (and one more for the filter), cutting the
    // polygon where it maps outside them.
    count = TrimToOpaque(points, count, toTexel, *source, trimmed);
    if (count < 3) return;
    points = trimmed;
  }

  // Each edge from its upper end, so that two polygons sharing an edge find the very same
  // crossings whichever way round they go.
  struct Edge {
    double x, y, slope, yEnd;
  };
  Edge edges[16];
  int edgeCount = 0;
  double top = points[0].y, bottom = points[0].y;
  for (int i = 0; i < count && i < 16; ++i) {
    PixelPoint p = points[i], q = points[i + 1 == count ? 0 : i + 1];
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
    if (p.y == q.y) continue;  // crosses no row centre on its own
    if (q.y < p.y) std::swap(p, q);
    edges[edgeCount++] = {p.x, p.y, (q.x - p.x) / (q.y - p.y), q.y};
  }
  // Edges by their upper end; those crossing the current row are kept aside (two, for a
  // convex polygon).
  std::sort(edges, edges + edgeCount, [](const Edge& a, const Edge& b) { return a.y < b.y; });
  // Rows whose centre lies in [top, bottom).
  const int y0 = std::max(_clipY0, Ceil(top - 0.5));
  const int y1 = std::min(_clipY1, Ceil(bottom - 0.5));
  const Edge* active[16];
  int activeCount = 0, next = 0;
  for (int y = y0; y < y1; ++y) {
    const double cy = y + 0.5;
    while (next < edgeCount && edges[next].y <= cy) active[activeCount++] = &edges[next++];
    double left = 1e30, right = -1e30;
    for (int i = 0; i < activeCount;) {
      const Edge& e = *active[i];
      if (cy >= e.yEnd) {  // passed: the edge crosses no later row either
        active[i] = active[--activeCount];
        continue;
      }
      const double x = e.x + (cy - e.y) * e.slope;
      left = std::min(left, x);
      right = std::max(right, x);
      ++i;
    }
    if (left > right) continue;
    const int x0 = std::max(_clipX0, Ceil(left - 0.5));
    const int x1 = std::min(_clipX1, Ceil(right - 0.5));
    if (x0 < x1) Span(y, x0, x1, source, toTexel, m);
  }
}

// A picture shown at its own size, unrotated (mirrored is fine): texel for texel, with the
// position rounded to whole pixels, as SDL places its copies.
bool PixelCompositor::CopyAligned(const PixelPoint* points, int count, const PixelSource& source,
                                  const PixelAffine& toTexel, const Modulate& m) {
  if (count != 4 || std::fabs(toTexel.b) > 1e-6 || std::fabs(toTexel.c) > 1e-6) return false;
  const double tolerance = 0.5 / std::max(source.width, source.height);
  if (std::fabs(std::fabs(toTexel.a) - 1) > tolerance || std::fabs(std::fabs(toTexel.d) - 1) > tolerance) return false;
  double x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, points[i].x);
    x1 = std::max(x1, points[i].x);
    y0 = std::min(y0, points[i].y);
    y1 = std::max(y1, points[i].y);
  }
  // Only a rectangle: every corner on its bounding box's corners.
  for (int i = 0; i < 4; ++i) {
    const bool onX = std::fabs(points[i].x - x0) < 1e-3 || std::fabs(points[i].x - x1) < 1e-3;
    const bool onY = std::fabs(points[i].y - y0) < 1e-3 || std::fabs(points[i].y - y1) < 1e-3;
    if (!onX || !onY) return false;
  }
  // The rectangle shows the whole picture, at whole pixels: it starts at the picture's first
  // texel on the side the map starts from.
  const int left = static_cast<int>(std::lround(x0)), topRow = static_cast<int>(std::lround(y0));
  const int width = source.width, height = source.height;
  const int du = toTexel.a > 0 ? 1 : -1, dv = toTexel.d > 0 ? 1 : -1;
  const int u0 = du > 0 ? 0 : width - 1, v0 = dv > 0 ? 0 : height - 1;
  if (std::fabs((x1 - x0) - width) > 1 || std::fabs((y1 - y0) - height) > 1) return false;

  const int cx0 = std::max(_clipX0, left), cx1 = std::min(_clipX1, left + width);
  const int cy0 = std::max(_clipY0, topRow), cy1 = std::min(_clipY1, topRow + height);
  const bool copy = source.opaque && m.a == 256;
  for (int y = cy0; y < cy1; ++y) {
    const int v = v0 + (y - topRow) * dv;
    if (v < 0 || v >= source.height) continue;
    const uint32_t* in = source.pixels + static_cast<size_t>(v) * static_cast<size_t>(source.pitch);
    uint32_t* out = _target.pixels + static_cast<size_t>(y) * static_cast<size_t>(_target.pitch);
    // Texels [first, last) of this row are not clear; columns outside them are skipped.
    int first = 0, last = source.width;
    if (source.rowSpans) {
      first = source.rowSpans[static_cast<size_t>(v) * 2];
      last = source.rowSpans[static_cast<size_t>(v) * 2 + 1];
      if (first >= last) continue;
    }
    const int xa = du > 0 ? left + (first - u0) : left + (u0 - (last - 1));
    const int xb = du > 0 ? left + (last - u0) : left + (u0 - first) + 1;
    const int rx0 = std::max(cx0, xa), rx1 = std::min(cx1, xb);
    if (rx0 >= rx1) continue;
    const int u = u0 + (rx0 - left) * du;
    if (copy && m.identity && du > 0) {
      std::copy(in + u, in + u + (rx1 - rx0), out + rx0);  // the top byte is 0xFF already
    } else {
      BlendRow(out + rx0, in + u, rx1 - rx0, du < 0, m);
    }
  }
  return true;
}

// Texels (read backwards when mirrored) over a row of pixels; four at a time with SSE2,
// bit for bit what Over() and Modulate::Apply() give.
void PixelCompositor::BlendRow(uint32_t* out, const uint32_t* in, int count, bool backwards, const Modulate& m) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
  const __m128i tint =
      _mm_set_epi16(static_cast<short>(m.a), static_cast<short>(m.r), static_cast<short>(m.g), static_cast<short>(m.b),
                    static_cast<short>(m.a), static_cast<short>(m.r), static_cast<short>(m.g), static_cast<short>(m.b));
  for (; i + 4 <= count; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(backwards ? in - i - 3 : in + i));
    if (backwards) s = _mm_shuffle_epi32(s, _MM_SHUFFLE(0, 1, 2, 3));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xFFFF) continue;  // all clear
    if (m.identity && _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, opaque), opaque)) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), s);  // all opaque
      continue;
    }
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), Blend4(d, s, !m.identity, tint));
  }
#endif
  for (; i < count; ++i) {
    const uint32_t s = backwards ? in[-i] : in[i];
    if (s != 0) out[i] = Over(out[i], m.Apply(s));
  }
}

// The texel under each pixel centre (edge texels repeated), four pixels at a time with SSE2,
// bit for bit the texels blended one by one.
template <bool kIdentity, bool kCopy>
void PixelCompositor::NearestRow(uint32_t* out, int count, int u, int v, int du, int dv, const PixelSource& source,
                                 const Modulate& m) {
  const int w = source.width - 1, h = source.height - 1;
  const size_t pitch = static_cast<size_t>(source.pitch);
  const uint32_t* texels = source.pixels;
  auto one = [&](int i) {
    const int fu = u + i * du, fv = v + i * dv;
    const int cu = std::clamp(fu >> 16, 0, w), cv = std::clamp(fv >> 16, 0, h);
    uint32_t s = texels[static_cast<size_t>(cv) * pitch + static_cast<size_t>(cu)];
    if (s == 0) return;
    if constexpr (!kIdentity) s = m.Apply(s);
    out[i] = kCopy ? (s | kOpaque) : Over(out[i], s);
  };
  int i = 0;
#if defined(__SSE2__)
  // Texel indices come from one 16-bit multiply-add, so the picture must be smaller than that.
  if (source.pitch < 32768 && source.height < 32768) {
    const __m128i tint = _mm_set_epi16(static_cast<short>(m.a), static_cast<short>(m.r), static_cast<short>(m.g),
                                       static_cast<short>(m.b), static_cast<short>(m.a), static_cast<short>(m.r),
                                       static_cast<short>(m.g), static_cast<short>(m.b));
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
    const __m128i lastColumn = _mm_set1_epi32(w), lastRow = _mm_set1_epi32(h);
    const __m128i coef = _mm_set1_epi32(source.pitch << 16 | 1);
    // Clamped to 0 .. last, as std::clamp does.
    auto clamp = [](__m128i x, __m128i last) {
      x = _mm_andnot_si128(_mm_srai_epi32(x, 31), x);
      const __m128i over = _mm_cmpgt_epi32(x, last);
      return _mm_or_si128(_mm_and_si128(over, last), _mm_andnot_si128(over, x));
    };
    __m128i u4 = _mm_add_epi32(_mm_set1_epi32(u), _mm_set_epi32(3 * du, 2 * du, du, 0));
    __m128i v4 = _mm_add_epi32(_mm_set1_epi32(v), _mm_set_epi32(3 * dv, 2 * dv, dv, 0));
    const __m128i du4 = _mm_set1_epi32(4 * du), dv4 = _mm_set1_epi32(4 * dv);
    for (; i + 4 <= count; i += 4, u4 = _mm_add_epi32(u4, du4), v4 = _mm_add_epi32(v4, dv4)) {
      // (column, row) as 16-bit pairs, then row * pitch + column in each lane.
      const __m128i column = clamp(_mm_srai_epi32(u4, 16), lastColumn), row = clamp(_mm_srai_epi32(v4, 16), lastRow);
      alignas(16) int index[4];
      _mm_store_si128(reinterpret_cast<__m128i*>(index),
                      _mm_madd_epi16(_mm_or_si128(column, _mm_slli_epi32(row, 16)), coef));
      const uint32_t t0 = texels[index[0]], t1 = texels[index[1]], t2 = texels[index[2]], t3 = texels[index[3]];
      if ((t0 | t1 | t2 | t3) == 0) continue;  // all clear
      const __m128i s =
          _mm_set_epi32(static_cast<int>(t3), static_cast<int>(t2), static_cast<int>(t1), static_cast<int>(t0));
      __m128i* at = reinterpret_cast<__m128i*>(out + i);
      if constexpr (kCopy) {
        _mm_storeu_si128(at, kIdentity ? _mm_or_si128(s, opaque) : Tint4(s, tint));
      } else if (kIdentity && (t0 & t1 & t2 & t3) >= kOpaque) {
        _mm_storeu_si128(at, s);  // all opaque: over anything they are themselves
      } else {
        _mm_storeu_si128(at, Blend4(_mm_loadu_si128(at), s, !kIdentity, tint));
      }
    }
  }
#endif
  for (; i < count; ++i) one(i);
}

void PixelCompositor::Span(int y, int x0, int x1, const PixelSource* source, const PixelAffine& toTexel,
                           const Modulate& m) {
  uint32_t* out = _target.pixels + static_cast<size_t>(y) * static_cast<size_t>(_target.pitch);
  if (!source || source->uniform) {
    const uint32_t s = source ? m.Apply(source->uniformColour) : m.Solid();
    if ((s >> 24) == 255) {
      std::fill(out + x0, out + x1, s | kOpaque);
    } else {
      OverRow(out + x0, x1 - x0, s);
    }
    return;
  }
  const PixelPoint start = toTexel.Apply({x0 + 0.5, y + 0.5});
  if (toTexel.b != 0 || toTexel.c != 0) {
    // Turned pictures take the texel under each pixel centre, as SDL's triangles do.
    const int u = Fixed(start.x), v = Fixed(start.y), du = Fixed(toTexel.a), dv = Fixed(toTexel.b);
    const bool copy = source->opaque && m.a == 256;
    if (m.identity) {
      copy ? NearestRow<true, true>(out + x0, x1 - x0, u, v, du, dv, *source, m)
           : NearestRow<true, false>(out + x0, x1 - x0, u, v, du, dv, *source, m);
    } else {
      copy ? NearestRow<false, true>(out + x0, x1 - x0, u, v, du, dv, *source, m)
           : NearestRow<false, false>(out + x0, x1 - x0, u, v, du, dv, *source, m);
    }
    return;
  }
  // Filtered: texel coordinates moved half a texel, so that the integer part names the
  // top-left texel of the four that are mixed. A row then meets one or two texel rows
  // only: keep to where those are not clear.
  const double su = start.x - 0.5, sv = start.y - 0.5;
  if (source->rowSpans && toTexel.a != 0) {
    const int iv = Floor(sv);
    int first = source->width, last = 0;
    for (int row : {iv, iv + 1}) {
      if (row < 0 || row >= source->height) continue;
      first = std::min<int>(first, source->rowSpans[static_cast<size_t>(row) * 2]);
      last = std::max<int>(last, source->rowSpans[static_cast<size_t>(row) * 2 + 1]);
    }
    if (first >= last) return;
    // Texel pairs (floor(u), floor(u) + 1) that touch [first, last): u in [first - 1, last).
    double xa = x0 + (first - 1 - su) / toTexel.a, xb = x0 + (last - su) / toTexel.a;
    if (xa > xb) std::swap(xa, xb);
    const int nx0 = std::max(x0, Floor(xa));
    const int nx1 = std::min(x1, Ceil(xb) + 1);
    if (nx0 >= nx1) return;
    Run(out, nx0, nx1, Fixed(su + (nx0 - x0) * toTexel.a), Fixed(sv), Fixed(toTexel.a), *source, m);
    return;
  }
  Run(out, x0, x1, Fixed(su), Fixed(sv), Fixed(toTexel.a), *source, m);
}

void PixelCompositor::Run(uint32_t* out, int x0, int x1, int u, int v, int du, const PixelSource& source,
                          const Modulate& m) {
  const bool copy = source.opaque && m.a == 256;
  if (m.identity) {
    if (copy) {
      Sample<true, true>(out, x0, x1, u, v, du, source, m);
    } else {
      Sample<true, false>(out, x0, x1, u, v, du, source, m);
    }
  } else if (copy) {
    Sample<false, true>(out, x0, x1, u, v, du, source, m);
  } else {
    Sample<false, false>(out, x0, x1, u, v, du, source, m);
  }
}

// Along a row of a straight picture the texel row stays put: the two texel rows and their
// weights are set up once, and two pixels are mixed and blended at a time with SSE2, bit for
// bit what the one-pixel Lerp() and Over() give.
template <bool kIdentity, bool kCopy>
void PixelCompositor::Sample(uint32_t* out, int x0, int x1, int u, int v, int du, const PixelSource& source,
                             const Modulate& m) {
  const int w = source.width, h = source.height;
  const int iv = v >> 16;
  const uint32_t fv = static_cast<uint32_t>(v >> 8) & 255u;
  const size_t pitch = static_cast<size_t>(source.pitch);
  const uint32_t* rowA = source.pixels + static_cast<size_t>(std::clamp(iv, 0, h - 1)) * pitch;
  const uint32_t* rowB = source.pixels + static_cast<size_t>(std::clamp(iv + 1, 0, h - 1)) * pitch;
  out += x0;
  const int count = x1 - x0;
  auto one = [&](int i) {
    const int fu = u + i * du, iu = fu >> 16;
    const int ua = std::clamp(iu, 0, w - 1), ub = std::clamp(iu + 1, 0, w - 1);
    const uint32_t p00 = rowA[ua], p01 = rowA[ub], p10 = rowB[ua], p11 = rowB[ub];
    if ((p00 | p01 | p10 | p11) == 0) return;  // clear texels leave the target as it is
    uint32_t s = Lerp(Lerp(p00, p10, fv), Lerp(p01, p11, fv), static_cast<uint32_t>(fu >> 8) & 255u);
    if constexpr (!kIdentity) s = m.Apply(s);
    out[i] = kCopy ? (s | kOpaque) : Over(out[i], s);
  };
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
  const __m128i top = _mm_set1_epi16(static_cast<short>(256 - fv)), bottom = _mm_set1_epi16(static_cast<short>(fv));
  const __m128i tint =
      _mm_set_epi16(static_cast<short>(m.a), static_cast<short>(m.r), static_cast<short>(m.g), static_cast<short>(m.b),
                    static_cast<short>(m.a), static_cast<short>(m.r), static_cast<short>(m.g), static_cast<short>(m.b));
  const __m128i full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
  const unsigned lastPair = static_cast<unsigned>(w - 1);  // a pair starting here still lies within the row
  for (; i + 2 <= count; i += 2) {
    const int u0 = u + i * du, u1 = u0 + du;
    const int c0 = u0 >> 16, c1 = u1 >> 16;
    if (static_cast<unsigned>(c0) >= lastPair || static_cast<unsigned>(c1) >= lastPair) {
      one(i);
      one(i + 1);
      continue;
    }
    const __m128i a = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(rowA + c0)),
                                         _mm_loadl_epi64(reinterpret_cast<const __m128i*>(rowA + c1)));
    const __m128i b = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(rowB + c0)),
                                         _mm_loadl_epi64(reinterpret_cast<const __m128i*>(rowB + c1)));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(a, b), zero)) == 0xFFFF) continue;
    // Down first: each half holds the two texels of one pixel.
    __m128i first = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), top),
                                                 _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), bottom)),
                                   8);
    __m128i second = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), top),
                                                  _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), bottom)),
                                    8);
    const short r0 = static_cast<short>((u0 >> 8) & 255), l0 = static_cast<short>(256 - r0);
    const short r1 = static_cast<short>((u1 >> 8) & 255), l1 = static_cast<short>(256 - r1);
    first = _mm_mullo_epi16(first, _mm_set_epi16(r0, r0, r0, r0, l0, l0, l0, l0));
    second = _mm_mullo_epi16(second, _mm_set_epi16(r1, r1, r1, r1, l1, l1, l1, l1));
    // Then across: lanes 0..3 the first pixel (b g r a), 4..7 the second.
    __m128i px = _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(first, second), _mm_unpackhi_epi64(first, second)), 8);
    if constexpr (!kIdentity) px = _mm_srli_epi16(_mm_mullo_epi16(px, tint), 8);
    __m128i* at = reinterpret_cast<__m128i*>(out + i);
    if constexpr (kCopy) {
      _mm_storel_epi64(at, _mm_or_si128(_mm_packus_epi16(px, zero), opaque));
    } else {
      // d * (255 - sa) / 255 + s, rounded as Over() does.
      const __m128i alpha =
          _mm_shufflehi_epi16(_mm_shufflelo_epi16(px, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
      const __m128i d = _mm_unpacklo_epi8(_mm_loadl_epi64(at), zero);
      __m128i t = _mm_add_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(full, alpha)), half);
      t = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
      _mm_storel_epi64(at, _mm_or_si128(_mm_packus_epi16(_mm_add_epi16(t, px), zero), opaque));
    }
  }
#endif
  for (; i < count; ++i) one(i);
}

}  // namespace engine
