/*
 * Draws rows of pixels in plain C++ and in SSE2, and hands out each set as a table of function
 * pointers. The plain functions run the one-pixel loops of PixelMath.h over the whole row. The
 * SSE2 ones widen bytes to 16-bit lanes, take four pixels at a time (two when filtering), and pass
 * the rest to the same one-pixel code, starting at the index they reached. Positions are computed
 * from that index, so no running state passes between the two parts. The tables are built on first
 * use and stay constant; the choice of set asks the CPU about AVX2 once.
 */
#include "engine/render/PixelRows.h"

#include "engine/render/PixelMath.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

using namespace pixel;

// Both flags are template arguments, so tint and blend choices are settled at compile time and not
// tested per pixel.
template <bool kIdentity, bool kCopy>
void PortableNearest(uint32_t* out, int count, int u, int v, int du, int dv, const PixelSource& source,
                     const PixelModulate& m) {
  NearestTail<kIdentity, kCopy>(out, 0, count, u, v, du, dv, source, m);
}

template <bool kIdentity, bool kCopy>
void PortableSample(uint32_t* out, int count, int u, int v, int du, const PixelSource& source, const PixelModulate& m) {
  SampleTail<kIdentity, kCopy>(out, 0, count, u, v, du, source, m);
}

void PortableBlend(uint32_t* out, const uint32_t* in, int count, bool backwards, const PixelModulate& m) {
  BlendTail(out, in, 0, count, backwards, m);
}

void PortableOver(uint32_t* out, int count, uint32_t s) { OverTail(out, 0, count, s); }

#if defined(__SSE2__)
// Lanes run b, g, r, a from the lowest up, twice, matching the bytes of two unpacked pixels;
// _mm_set_epi16 takes the highest lane first. A multiplier can be 256, which needs 16 bits, and
// 255 * 256 = 65280 still fits an unsigned lane, so later shifts must be logical ones.
__m128i TintOf(const PixelModulate& m) {
  return _mm_set_epi16(static_cast<short>(m.a), static_cast<short>(m.r), static_cast<short>(m.g),
                       static_cast<short>(m.b), static_cast<short>(m.a), static_cast<short>(m.r),
                       static_cast<short>(m.g), static_cast<short>(m.b));
}

// Four premultiplied texels `s` (optionally tinted) over four pixels `d`; bit for bit Over()
// and PixelModulate::Apply() on each.
inline __m128i Blend4(__m128i d, __m128i s, bool tinted, __m128i tint) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i half = _mm_set1_epi16(128), full = _mm_set1_epi16(255);
  auto blend = [&](__m128i dd, __m128i ss) {
    // The tint comes before alpha is read, so a faded texel also lets more of the target through.
    if (tinted) ss = _mm_srli_epi16(_mm_mullo_epi16(ss, tint), 8);
    // Copies lane 3 of each pixel, its alpha, over all four of its lanes.
    const __m128i alpha =
        _mm_shufflehi_epi16(_mm_shufflelo_epi16(ss, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    // Division by 255 without dividing: add 128, add the high byte, shift. For d = 200 and alpha
    // 128, 200 * 127 + 128 = 25528, plus 99 is 25627, and shifted by 8 gives 100 (exactly 99.6).
    // The largest sum, 65153 + 254, stays within 16 bits.
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(dd, _mm_sub_epi16(full, alpha)), half);
    t = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    return _mm_add_epi16(t, ss);
  };
  const __m128i lo = blend(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero));
  const __m128i hi = blend(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero));
  // No colour channel of a premultiplied texel exceeds its alpha, so the sums stay within 255 and
  // packing does not change them. The top byte is forced to 0xFF whatever the blend left there.
  return _mm_or_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(static_cast<int>(kOpaque)));
}

// Four texels tinted, to be written as they are (an opaque picture at full alpha).
inline __m128i Tint4(__m128i s, __m128i tint) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), tint), 8);
  const __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), tint), 8);
  return _mm_or_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(static_cast<int>(kOpaque)));
}

// The colour arrives already tinted, so its lanes and inverse alpha are worked out once for the
// row.
void Sse2Over(uint32_t* out, int count, uint32_t s) {
  int i = 0;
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
  OverTail(out, i, count, s);
}

void Sse2Blend(uint32_t* out, const uint32_t* in, int count, bool backwards, const PixelModulate& m) {
  int i = 0;
  const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
  const __m128i tint = TintOf(m);
  for (; i + 4 <= count; i += 4) {
    // Mirrored, pixel i takes in[-i], so the four texels start at in - i - 3 and come in reverse.
    // At i = 4 this loads in[-7] to in[-4], and the shuffle puts in[-4] first.
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(backwards ? in - i - 3 : in + i));
    if (backwards) s = _mm_shuffle_epi32(s, _MM_SHUFFLE(0, 1, 2, 3));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xFFFF) continue;  // all clear
    // The shortcut holds only without a tint: a fade would make opaque texels translucent, and a
    // colour would change them.
    if (m.identity && _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, opaque), opaque)) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), s);  // all opaque
      continue;
    }
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), Blend4(d, s, !m.identity, tint));
  }
  BlendTail(out, in, i, count, backwards, m);
}

template <bool kIdentity, bool kCopy>
void Sse2Nearest(uint32_t* out, int count, int u, int v, int du, int dv, const PixelSource& source,
                 const PixelModulate& m) {
  int i = 0;
  // Texel indices come from one 16-bit multiply-add, so the picture must be smaller than that.
  if (source.pitch < 32768 && source.height < 32768) {
    const uint32_t* texels = source.pixels;
    const __m128i tint = TintOf(m);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
    const __m128i lastColumn = _mm_set1_epi32(source.width - 1), lastRow = _mm_set1_epi32(source.height - 1);
    // The multiply-add gives column * 1 + row * pitch in each lane: with pitch 64, row 3 and
    // column 5 become 197. Its factors are signed 16-bit values, hence the size limit above and
    // the clamping before the pair is packed.
    const __m128i coef = _mm_set1_epi32(source.pitch << 16 | 1);
    // Clamped to 0 .. last, as std::clamp does.
    auto clamp = [](__m128i x, __m128i last) {
      // The sign shift makes a mask of ones for negative values, which clears them to 0; the
      // comparison then swaps anything too large for the last index. With last = 9, -2 gives 0 and
      // 12 gives 9. SSE2 has no 32-bit minimum or maximum.
      x = _mm_andnot_si128(_mm_srai_epi32(x, 31), x);
      const __m128i over = _mm_cmpgt_epi32(x, last);
      return _mm_or_si128(_mm_and_si128(over, last), _mm_andnot_si128(over, x));
    };
    // Each lane holds its own pixel's position and moves by four steps at a time. These are
    // whole-number additions, so the lanes equal u + i * du exactly and the tail carries on
    // without a seam.
    __m128i u4 = _mm_add_epi32(_mm_set1_epi32(u), _mm_set_epi32(3 * du, 2 * du, du, 0));
    __m128i v4 = _mm_add_epi32(_mm_set1_epi32(v), _mm_set_epi32(3 * dv, 2 * dv, dv, 0));
    const __m128i du4 = _mm_set1_epi32(4 * du), dv4 = _mm_set1_epi32(4 * dv);
    for (; i + 4 <= count; i += 4, u4 = _mm_add_epi32(u4, du4), v4 = _mm_add_epi32(v4, dv4)) {
      // (column, row) as 16-bit pairs, then row * pitch + column in each lane.
      const __m128i column = clamp(_mm_srai_epi32(u4, 16), lastColumn), row = clamp(_mm_srai_epi32(v4, 16), lastRow);
      // SSE2 cannot load from four separate indices, so they go through memory to ordinary loads.
      alignas(16) int index[4];
      _mm_store_si128(reinterpret_cast<__m128i*>(index),
                      _mm_madd_epi16(_mm_or_si128(column, _mm_slli_epi32(row, 16)), coef));
      const uint32_t t0 = texels[index[0]], t1 = texels[index[1]], t2 = texels[index[2]], t3 = texels[index[3]];
      // The loop header advances u4 and v4, so skipping a group keeps the positions in step.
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
  // Finishes the last pixels, or the whole row from i = 0 when the picture is too large for the
  // index arithmetic.
  NearestTail<kIdentity, kCopy>(out, i, count, u, v, du, dv, source, m);
}

// Along a row of a straight picture the texel row stays put: two pixels are mixed and blended
// at a time, bit for bit what the one-pixel Lerp() and Over() give.
template <bool kIdentity, bool kCopy>
void Sse2Sample(uint32_t* out, int count, int u, int v, int du, const PixelSource& source, const PixelModulate& m) {
  const int w = source.width;
  const SampleRows rows(source, v);
  const uint32_t* rowA = rows.a;
  const uint32_t* rowB = rows.b;
  int i = 0;
  const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
  // The two weights add up to 256, so a mixed channel is at most 255 * 256 and fits its lane.
  // Channels 100 and 200 with fv = 64 give (100 * 192 + 200 * 64) / 256 = 125.
  const __m128i top = _mm_set1_epi16(static_cast<short>(256 - rows.fv));
  const __m128i bottom = _mm_set1_epi16(static_cast<short>(rows.fv));
  const __m128i tint = TintOf(m);
  const __m128i full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
  const unsigned lastPair = static_cast<unsigned>(w - 1);  // a pair starting here still lies within the row
  for (; i + 2 <= count; i += 2) {
    const int u0 = u + i * du, u1 = u0 + du;
    const int c0 = u0 >> 16, c1 = u1 >> 16;
    // As unsigned numbers, negative columns become huge, so one comparison catches both edges.
    // With w = 10, columns 0 to 8 pass, the last reading texels 8 and 9; with w = 1 none do. If
    // either pixel fails, both go to SampleOne, which clamps each texel and so repeats the edge.
    if (static_cast<unsigned>(c0) >= lastPair || static_cast<unsigned>(c1) >= lastPair) {
      SampleOne<kIdentity, kCopy>(out, i, u, du, w, rows, m);
      SampleOne<kIdentity, kCopy>(out, i + 1, u, du, w, rows, m);
      continue;
    }
    // Each 8-byte load takes a texel and its right neighbour, so a holds the upper texels of both
    // pixels and b below holds the lower ones.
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
    // The fraction weighs the right texel and the remainder the left: u0 = 0x18000 is column 1
    // with 128 for each. Mixing down before across follows the nesting in SampleOne; each step
    // drops its fraction, so the other order could differ in the last bit.
    const short r0 = static_cast<short>((u0 >> 8) & 255), l0 = static_cast<short>(256 - r0);
    const short r1 = static_cast<short>((u1 >> 8) & 255), l1 = static_cast<short>(256 - r1);
    first = _mm_mullo_epi16(first, _mm_set_epi16(r0, r0, r0, r0, l0, l0, l0, l0));
    second = _mm_mullo_epi16(second, _mm_set_epi16(r1, r1, r1, r1, l1, l1, l1, l1));
    // Then across: lanes 0..3 the first pixel (b g r a), 4..7 the second.
    __m128i px = _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(first, second), _mm_unpackhi_epi64(first, second)), 8);
    // Tinted after mixing, as in SampleOne, since tinting the four texels first would round
    // differently.
    if constexpr (!kIdentity) px = _mm_srli_epi16(_mm_mullo_epi16(px, tint), 8);
    __m128i* at = reinterpret_cast<__m128i*>(out + i);
    if constexpr (kCopy) {
      // Only the lower 8 bytes are stored, so the pixel after the pair is untouched.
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
  // At most one pixel is left here, when count is odd.
  for (; i < count; ++i) SampleOne<kIdentity, kCopy>(out, i, u, du, w, rows, m);
}
#endif

}  // namespace

// The first index is the identity flag and the second the copy flag, in the order of the template
// arguments; a swapped entry would still compile but draw with the wrong mode.
const PixelRows& PixelRows::Portable() {
  static const PixelRows rows{"portable",
                              {{PortableNearest<false, false>, PortableNearest<false, true>},
                               {PortableNearest<true, false>, PortableNearest<true, true>}},
                              {{PortableSample<false, false>, PortableSample<false, true>},
                               {PortableSample<true, false>, PortableSample<true, true>}},
                              PortableBlend,
                              PortableOver};
  return rows;
}

#if defined(__SSE2__)
const PixelRows& PixelRows::Sse2() {
  static const PixelRows rows{
      "sse2",
      {{Sse2Nearest<false, false>, Sse2Nearest<false, true>}, {Sse2Nearest<true, false>, Sse2Nearest<true, true>}},
      {{Sse2Sample<false, false>, Sse2Sample<false, true>}, {Sse2Sample<true, false>, Sse2Sample<true, true>}},
      Sse2Blend,
      Sse2Over};
  return rows;
}
#endif

const PixelRows& PixelRows::Best() {
#if defined(__SSE2__)
  // The choice is made on the first call and kept. It refers to a static table, so callers may
  // hold the reference without owning it.
  static const PixelRows& best = Avx2() ? *Avx2() : Sse2();
  return best;
#else
  return Portable();
#endif
}

std::vector<const PixelRows*> PixelRows::Available() {
  std::vector<const PixelRows*> all{&Portable()};
#if defined(__SSE2__)
  all.push_back(&Sse2());
  // Avx2() is null on a CPU without it, so the check keeps null pointers out of the list.
  if (Avx2()) all.push_back(Avx2());
#endif
  return all;
}

}  // namespace engine
