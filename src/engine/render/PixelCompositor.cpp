#include "engine/render/PixelCompositor.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/PixelMath.h"
#include "engine/render/PixelRows.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

using pixel::kOpaque;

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

// Cuts a convex polygon (at most 8 points) to the part whose texels may not be clear: the
// source's box grown by `grow` texels, its corners cut as far out; returns the new count (at
// most 16) in `out`. A pixel reads texels up to half a texel from where its centre lands when
// filtered, and the one under it otherwise; both are a little further for the rounding of the
// fixed-point steps along a row.
int TrimToOpaque(const PixelPoint* points, int count, const PixelAffine& toTexel, const PixelSource& source,
                 double grow, PixelPoint* out) {
  PixelPoint a[16], b[16];
  int n = std::min(count, 8);
  for (int i = 0; i < n; ++i) a[i] = toTexel.Apply(points[i]);
  // Kept: nx * x + ny * y <= limit.
  struct Side {
    double nx, ny, limit;
  };
  const double g = grow, g2 = 2 * grow;
  const Side sides[8] = {{-1, 0, g - source.boxX0},    {0, -1, g - source.boxY0},    {1, 0, source.boxX1 + g},
                         {0, 1, source.boxY1 + g},     {-1, -1, g2 - source.sumMin}, {1, 1, source.sumMax + g2},
                         {-1, 1, g2 - source.diffMin}, {1, -1, source.diffMax + g2}};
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

PixelCompositor::PixelCompositor(PixelTarget target) : _rows(&PixelRows::Best()) { SetTarget(target); }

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

// What stays the same along every row of one polygon, worked out once.
struct PixelCompositor::SpanPlan {
  const PixelSource* source;
  const PixelAffine* toTexel;
  const PixelModulate* m;
  enum class Kind { kSolid, kTurned, kStraight } kind;
  uint32_t solid = 0;  // the colour of a solid polygon
  PixelRows::Nearest nearest = nullptr;
  PixelRows::Sample sample = nullptr;
  int du = 0, dv = 0;   // 16.16 steps along a row
  double perTexel = 0;  // pixels per texel across a straight row

  SpanPlan(const PixelRows& rows, const PixelSource* s, const PixelAffine& t, const PixelModulate& mod)
      : source(s), toTexel(&t), m(&mod) {
    if (!s || s->uniform) {
      kind = Kind::kSolid;
      solid = s ? mod.Apply(s->uniformColour) : mod.Solid();
      return;
    }
    const bool copy = s->opaque && mod.a == 256;
    du = Fixed(t.a);
    if (t.b != 0 || t.c != 0) {
      kind = Kind::kTurned;
      nearest = rows.nearest[mod.identity][copy];
      dv = Fixed(t.b);
    } else {
      kind = Kind::kStraight;
      sample = rows.sample[mod.identity][copy];
      perTexel = t.a != 0 ? 1 / t.a : 0;
    }
  }
};

void PixelCompositor::FillPolygon(const PixelPoint* points, int count, const PixelSource* source,
                                  const PixelAffine& toTexel, PixelTint tint) {
  if (!_target.pixels || count < 3) return;
  if (source && (!source->pixels || source->width <= 0 || source->height <= 0)) return;
  const PixelModulate m(tint.r, tint.g, tint.b, tint.a);
  if (m.a == 0) return;
  if (source && source->uniform && source->uniformColour == 0) return;
  if (source && !source->uniform && CopyAligned(points, count, *source, toTexel, m)) return;
  PixelPoint trimmed[16];
  if (source && source->rowSpans && !source->uniform) {
    if (source->boxX0 >= source->boxX1) return;  // nothing but clear texels
    // Keep to the texels that are not clear (and those the filter reads), cutting the
    // polygon where it maps outside them.
    const bool turned = toTexel.b != 0 || toTexel.c != 0;
    count = TrimToOpaque(points, count, toTexel, *source, turned ? 0.0625 : 0.5625, trimmed);
    if (count < 3) return;
    points = trimmed;
  }

  // Each edge from its upper end, so that two polygons sharing an edge find the very same
  // crossings whichever way round they go. Its crossings of row centres are held in 32.32
  // fixed point and found as start + rows * step, exact whichever row it is asked for.
  struct Edge {
    int first, last;  // rows whose centre it crosses: [first, last)
    int64_t x, step;  // at row `first`, and per row
  };
  constexpr double kOne = 4294967296.0;  // 2^32
  constexpr double kFar = 16777216.0;    // coordinates held to +-2^24 pixels, so nothing overflows
  // A convex polygon's edges that go down (in the order given) make one side of it, those
  // that go up the other; each side, top to bottom, covers every row once.
  Edge sides[2][16];
  int sideCount[2] = {0, 0};
  int top = std::numeric_limits<int>::max(), bottom = std::numeric_limits<int>::min();
  for (int i = 0; i < count && i < 16; ++i) {
    PixelPoint p = points[i], q = points[i + 1 == count ? 0 : i + 1];
    const int side = q.y < p.y ? 1 : 0;
    if (side) std::swap(p, q);
    p = {std::clamp(p.x, -kFar, kFar), std::clamp(p.y, -kFar, kFar)};
    q = {std::clamp(q.x, -kFar, kFar), std::clamp(q.y, -kFar, kFar)};
    // Rows whose centre lies in [p.y, q.y).
    const int first = Ceil(p.y - 0.5), last = Ceil(q.y - 0.5);
    if (first >= last) continue;  // crosses no row centre
    top = std::min(top, first);
    bottom = std::max(bottom, last);
    const double slope = std::clamp((q.x - p.x) / (q.y - p.y), -kFar, kFar);
    const double x = p.x + (first + 0.5 - p.y) * slope;
    Edge* list = sides[side];
    int at = sideCount[side]++;
    for (; at > 0 && list[at - 1].first > first; --at) list[at] = list[at - 1];
    list[at] = {first, last, static_cast<int64_t>(x * kOne), static_cast<int64_t>(slope * kOne)};
  }
  const int y0 = std::max(_clipY0, top), y1 = std::min(_clipY1, bottom);
  const SpanPlan plan(*_rows, source, toTexel, m);
  // A pixel is covered when its centre lies in [left, right): x from ceil(left - 0.5).
  constexpr int64_t kHalfUp = (int64_t{1} << 32) - 1 - (int64_t{1} << 31);
  int down = 0, up = 0;
  for (int y = y0; y < y1; ++y) {
    while (down < sideCount[0] && y >= sides[0][down].last) ++down;
    while (up < sideCount[1] && y >= sides[1][up].last) ++up;
    if (down == sideCount[0] || up == sideCount[1]) break;
    const Edge& a = sides[0][down];
    const Edge& b = sides[1][up];
    if (y < a.first || y < b.first) continue;  // only where the polygon is not convex
    const int64_t xa = a.x + (y - a.first) * a.step, xb = b.x + (y - b.first) * b.step;
    const int x0 = std::max(_clipX0, static_cast<int>((std::min(xa, xb) + kHalfUp) >> 32));
    const int x1 = std::min(_clipX1, static_cast<int>((std::max(xa, xb) + kHalfUp) >> 32));
    if (x0 < x1) Span(y, x0, x1, plan);
  }
}

// A picture shown at its own size, unrotated (mirrored is fine): texel for texel, with the
// position rounded to whole pixels, as SDL places its copies.
bool PixelCompositor::CopyAligned(const PixelPoint* points, int count, const PixelSource& source,
                                  const PixelAffine& toTexel, const PixelModulate& m) {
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
      _rows->blend(out + rx0, in + u, rx1 - rx0, du < 0, m);
    }
  }
  return true;
}

void PixelCompositor::Span(int y, int x0, int x1, const SpanPlan& plan) {
  uint32_t* out = _target.pixels + static_cast<size_t>(y) * static_cast<size_t>(_target.pitch);
  if (plan.kind == SpanPlan::Kind::kSolid) {
    if ((plan.solid >> 24) == 255) {
      std::fill(out + x0, out + x1, plan.solid | kOpaque);
    } else {
      _rows->over(out + x0, x1 - x0, plan.solid);
    }
    return;
  }
  const PixelSource& source = *plan.source;
  const PixelPoint start = plan.toTexel->Apply({x0 + 0.5, y + 0.5});
  if (plan.kind == SpanPlan::Kind::kTurned) {
    // Turned pictures take the texel under each pixel centre, as SDL's triangles do.
    plan.nearest(out + x0, x1 - x0, Fixed(start.x), Fixed(start.y), plan.du, plan.dv, source, *plan.m);
    return;
  }
  // Filtered: texel coordinates moved half a texel, so that the integer part names the
  // top-left texel of the four that are mixed. A row then meets one or two texel rows
  // only: keep to where those are not clear.
  const double su = start.x - 0.5, sv = start.y - 0.5;
  if (source.rowSpans && plan.perTexel != 0) {
    const int iv = Floor(sv);
    int first = source.width, last = 0;
    for (int row : {iv, iv + 1}) {
      if (row < 0 || row >= source.height) continue;
      first = std::min<int>(first, source.rowSpans[static_cast<size_t>(row) * 2]);
      last = std::max<int>(last, source.rowSpans[static_cast<size_t>(row) * 2 + 1]);
    }
    if (first >= last) return;
    // Texel pairs (floor(u), floor(u) + 1) that touch [first, last): u in [first - 1, last),
    // found a pixel wider on either side, so a reciprocal's rounding cannot lose one.
    double xa = x0 + (first - 1 - su) * plan.perTexel, xb = x0 + (last - su) * plan.perTexel;
    if (xa > xb) std::swap(xa, xb);
    const int nx0 = std::max(x0, Floor(xa) - 1);
    const int nx1 = std::min(x1, Ceil(xb) + 2);
    if (nx0 >= nx1) return;
    plan.sample(out + nx0, nx1 - nx0, Fixed(su + (nx0 - x0) * plan.toTexel->a), Fixed(sv), plan.du, source, *plan.m);
    return;
  }
  plan.sample(out + x0, x1 - x0, Fixed(su), Fixed(sv), plan.du, source, *plan.m);
}

}  // namespace engine
