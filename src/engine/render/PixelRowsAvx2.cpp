// The AVX2 row kernels: eight pixels at a time, row ends drawn through masks rather than one
// by one. Compiled for AVX2 function by function, so the rest of the build runs on any x86-64.

#include "engine/render/PixelMath.h"
#include "engine/render/PixelRows.h"

#if defined(__SSE2__)
#include <immintrin.h>

#define GOBBLE_AVX2 __attribute__((target("avx2")))

namespace engine {
namespace {

using namespace pixel;

GOBBLE_AVX2 inline __m256i Tint8(const PixelModulate& m) {
  const uint64_t four = static_cast<uint64_t>(m.a) << 48 | static_cast<uint64_t>(m.r) << 32 |
                        static_cast<uint64_t>(m.g) << 16 | static_cast<uint64_t>(m.b);
  return _mm256_set1_epi64x(static_cast<long long>(four));
}

GOBBLE_AVX2 inline __m256i Opaque8() { return _mm256_set1_epi32(static_cast<int>(kOpaque)); }

// Lanes 0 .. left - 1 set.
GOBBLE_AVX2 inline __m256i FirstLanes(int left) {
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(left), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// Four 16-bit channels of each of four pixels `ss` over `dd`, the tint applied first.
GOBBLE_AVX2 inline __m256i BlendWide(__m256i dd, __m256i ss, bool tinted, __m256i tint) {
  if (tinted) ss = _mm256_srli_epi16(_mm256_mullo_epi16(ss, tint), 8);
  const __m256i alpha =
      _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(ss, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
  __m256i t =
      _mm256_add_epi16(_mm256_mullo_epi16(dd, _mm256_sub_epi16(_mm256_set1_epi16(255), alpha)), _mm256_set1_epi16(128));
  t = _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
  return _mm256_add_epi16(t, ss);
}

// Eight premultiplied texels `s` (optionally tinted) over eight pixels `d`; bit for bit Over()
// and PixelModulate::Apply() on each.
GOBBLE_AVX2 inline __m256i Blend8(__m256i d, __m256i s, bool tinted, __m256i tint) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i lo = BlendWide(_mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi8(s, zero), tinted, tint);
  const __m256i hi = BlendWide(_mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi8(s, zero), tinted, tint);
  return _mm256_or_si256(_mm256_packus_epi16(lo, hi), Opaque8());
}

// Eight texels tinted, to be written as they are.
GOBBLE_AVX2 inline __m256i TintOnly8(__m256i s, __m256i tint) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i lo = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), tint), 8);
  const __m256i hi = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), tint), 8);
  return _mm256_or_si256(_mm256_packus_epi16(lo, hi), Opaque8());
}

// Texels `s` onto the pixels at `at`: skipped when all clear, stored when opaque and untinted.
template <bool kIdentity, bool kCopy>
GOBBLE_AVX2 inline __m256i Compose8(__m256i d, __m256i s, __m256i tint) {
  if constexpr (kCopy) {
    return kIdentity ? _mm256_or_si256(s, Opaque8()) : TintOnly8(s, tint);
  } else {
    return Blend8(d, s, !kIdentity, tint);
  }
}

GOBBLE_AVX2 void Avx2Over(uint32_t* out, int count, uint32_t s) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i src = _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(s)), zero);
  const __m256i ia = _mm256_set1_epi16(static_cast<short>(255 - (s >> 24)));
  const __m256i half = _mm256_set1_epi16(128);
  for (int i = 0; i < count; i += 8) {
    const int left = count - i;
    const __m256i mask = FirstLanes(left);
    __m256i* at = reinterpret_cast<__m256i*>(out + i);
    const __m256i d = left >= 8 ? _mm256_loadu_si256(at) : _mm256_maskload_epi32(reinterpret_cast<int*>(out + i), mask);
    __m256i lo = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), ia), half);
    lo = _mm256_add_epi16(_mm256_srli_epi16(_mm256_add_epi16(lo, _mm256_srli_epi16(lo, 8)), 8), src);
    __m256i hi = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), ia), half);
    hi = _mm256_add_epi16(_mm256_srli_epi16(_mm256_add_epi16(hi, _mm256_srli_epi16(hi, 8)), 8), src);
    const __m256i r = _mm256_or_si256(_mm256_packus_epi16(lo, hi), Opaque8());
    if (left >= 8) {
      _mm256_storeu_si256(at, r);
    } else {
      _mm256_maskstore_epi32(reinterpret_cast<int*>(out + i), mask, r);
    }
  }
}

GOBBLE_AVX2 void Avx2Blend(uint32_t* out, const uint32_t* in, int count, bool backwards, const PixelModulate& m) {
  const __m256i tint = Tint8(m), opaque = Opaque8();
  const __m256i reverse = _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0);
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(backwards ? in - i - 7 : in + i));
    if (backwards) s = _mm256_permutevar8x32_epi32(s, reverse);
    if (_mm256_testz_si256(s, s)) continue;  // all clear
    __m256i* at = reinterpret_cast<__m256i*>(out + i);
    if (m.identity && _mm256_testc_si256(s, opaque)) {
      _mm256_storeu_si256(at, s);  // all opaque
    } else {
      _mm256_storeu_si256(at, Blend8(_mm256_loadu_si256(at), s, !m.identity, tint));
    }
  }
  const int left = count - i;
  if (left <= 0) return;
  // The row's end: lanes past it are neither read nor written.
  const __m256i mask = FirstLanes(left);
  __m256i s;
  if (backwards) {
    const __m256i from = _mm256_permutevar8x32_epi32(mask, reverse);
    s = _mm256_permutevar8x32_epi32(_mm256_maskload_epi32(reinterpret_cast<const int*>(in - i - 7), from), reverse);
  } else {
    s = _mm256_maskload_epi32(reinterpret_cast<const int*>(in + i), mask);
  }
  if (_mm256_testz_si256(s, s)) return;
  int* at = reinterpret_cast<int*>(out + i);
  _mm256_maskstore_epi32(at, mask, Blend8(_mm256_maskload_epi32(at, mask), s, !m.identity, tint));
}

template <bool kIdentity, bool kCopy>
GOBBLE_AVX2 void Avx2Nearest(uint32_t* out, int count, int u, int v, int du, int dv, const PixelSource& source,
                             const PixelModulate& m) {
  // Texel indices come from one 16-bit multiply-add, so the picture must be smaller than that.
  if (source.pitch >= 32768 || source.height >= 32768) {
    NearestTail<kIdentity, kCopy>(out, 0, count, u, v, du, dv, source, m);
    return;
  }
  const int* texels = reinterpret_cast<const int*>(source.pixels);
  const __m256i tint = Tint8(m), zero = _mm256_setzero_si256();
  const __m256i lastColumn = _mm256_set1_epi32(source.width - 1), lastRow = _mm256_set1_epi32(source.height - 1);
  const __m256i coef = _mm256_set1_epi32(source.pitch << 16 | 1);
  const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  __m256i u8 = _mm256_add_epi32(_mm256_set1_epi32(u), _mm256_mullo_epi32(_mm256_set1_epi32(du), lanes));
  __m256i v8 = _mm256_add_epi32(_mm256_set1_epi32(v), _mm256_mullo_epi32(_mm256_set1_epi32(dv), lanes));
  const __m256i du8 = _mm256_set1_epi32(8 * du), dv8 = _mm256_set1_epi32(8 * dv);
  for (int i = 0; i < count; i += 8, u8 = _mm256_add_epi32(u8, du8), v8 = _mm256_add_epi32(v8, dv8)) {
    // Clamped to the picture, so even lanes past the row's end read inside it.
    const __m256i column = _mm256_min_epi32(_mm256_max_epi32(_mm256_srai_epi32(u8, 16), zero), lastColumn);
    const __m256i row = _mm256_min_epi32(_mm256_max_epi32(_mm256_srai_epi32(v8, 16), zero), lastRow);
    const __m256i index = _mm256_madd_epi16(_mm256_or_si256(column, _mm256_slli_epi32(row, 16)), coef);
    // Eight plain loads: on the CPUs we measured (AMD EPYC) they beat vpgatherdd by 3 to 9 %
    // of the whole frame.
    alignas(32) int at[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(at), index);
    const __m256i s = _mm256_setr_epi32(texels[at[0]], texels[at[1]], texels[at[2]], texels[at[3]], texels[at[4]],
                                        texels[at[5]], texels[at[6]], texels[at[7]]);
    const int left = count - i;
    if (left >= 8) {
      __m256i* to = reinterpret_cast<__m256i*>(out + i);
      _mm256_storeu_si256(to, Compose8<kIdentity, kCopy>(kCopy ? s : _mm256_loadu_si256(to), s, tint));
    } else {
      const __m256i mask = FirstLanes(left);
      int* to = reinterpret_cast<int*>(out + i);
      const __m256i d = kCopy ? s : _mm256_maskload_epi32(to, mask);
      _mm256_maskstore_epi32(to, mask, Compose8<kIdentity, kCopy>(d, s, tint));
    }
  }
}

// The texel pairs at columns c0 .. c3 of a row, two in each half.
GOBBLE_AVX2 inline __m256i Pairs(const uint32_t* r, int c0, int c1, int c2, int c3) {
  const __m128i lo = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r + c0)),
                                        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r + c1)));
  const __m128i hi = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r + c2)),
                                        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r + c3)));
  return _mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1);
}

// Along a row of a straight picture: four pixels mixed from their texel pairs at a time, bit
// for bit what the one-pixel Lerp() and Over() give (the SSE2 kernel's arithmetic, a pixel
// pair in each half of the register).
template <bool kIdentity, bool kCopy>
GOBBLE_AVX2 void Avx2Sample(uint32_t* out, int count, int u, int v, int du, const PixelSource& source,
                            const PixelModulate& m) {
  const int w = source.width;
  const SampleRows rows(source, v);
  const uint32_t* rowA = rows.a;
  const uint32_t* rowB = rows.b;
  const __m256i zero = _mm256_setzero_si256(), tint = Tint8(m);
  const __m256i top = _mm256_set1_epi16(static_cast<short>(256 - rows.fv));
  const __m256i bottom = _mm256_set1_epi16(static_cast<short>(rows.fv));
  const __m256i full = _mm256_set1_epi16(255), half = _mm256_set1_epi16(128);
  // Each pixel's weights (left texel, right texel) spread over its four channels: the first
  // pixel of each half from bytes 0..3 (8..11), the second from 4..7 (12..15).
  const __m256i firstWeights = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 2, 3, 2, 3, 2, 3, 2, 3, 8, 9, 8, 9, 8, 9, 8, 9,
                                                10, 11, 10, 11, 10, 11, 10, 11);
  const __m256i secondWeights = _mm256_setr_epi8(4, 5, 4, 5, 4, 5, 4, 5, 6, 7, 6, 7, 6, 7, 6, 7, 12, 13, 12, 13, 12, 13,
                                                 12, 13, 14, 15, 14, 15, 14, 15, 14, 15);
  const __m128i steps = _mm_setr_epi32(0, du, 2 * du, 3 * du);
  const unsigned lastPair = static_cast<unsigned>(w - 1);  // a pair starting here still lies within the row
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const int u0 = u + i * du;
    const int c0 = u0 >> 16, c1 = (u0 + du) >> 16, c2 = (u0 + 2 * du) >> 16, c3 = (u0 + 3 * du) >> 16;
    // Columns move one way along a row, so the first and last pixel bound them all.
    if (static_cast<unsigned>(c0) >= lastPair || static_cast<unsigned>(c3) >= lastPair) {
      for (int k = 0; k < 4; ++k) SampleOne<kIdentity, kCopy>(out, i + k, u, du, w, rows, m);
      continue;
    }
    const __m256i a = Pairs(rowA, c0, c1, c2, c3), b = Pairs(rowB, c0, c1, c2, c3);
    const __m256i either = _mm256_or_si256(a, b);
    if (_mm256_testz_si256(either, either)) continue;
    // Down first: each 128-bit quarter holds the two texels of one pixel.
    const __m256i first = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(a, zero), top),
                                                             _mm256_mullo_epi16(_mm256_unpacklo_epi8(b, zero), bottom)),
                                            8);
    const __m256i second =
        _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(a, zero), top),
                                           _mm256_mullo_epi16(_mm256_unpackhi_epi8(b, zero), bottom)),
                          8);
    // Then across: the weights of the four pixels as (256 - f, f) word pairs.
    const __m128i right =
        _mm_and_si128(_mm_srli_epi32(_mm_add_epi32(_mm_set1_epi32(u0), steps), 8), _mm_set1_epi32(255));
    const __m128i pairsOfWeights = _mm_or_si128(_mm_sub_epi32(_mm_set1_epi32(256), right), _mm_slli_epi32(right, 16));
    const __m256i weights = _mm256_broadcastsi128_si256(pairsOfWeights);
    const __m256i wa = _mm256_mullo_epi16(first, _mm256_shuffle_epi8(weights, firstWeights));
    const __m256i wb = _mm256_mullo_epi16(second, _mm256_shuffle_epi8(weights, secondWeights));
    // Each half: the first pixel's channels, then the second's.
    __m256i px = _mm256_srli_epi16(_mm256_add_epi16(_mm256_unpacklo_epi64(wa, wb), _mm256_unpackhi_epi64(wa, wb)), 8);
    if constexpr (!kIdentity) px = _mm256_srli_epi16(_mm256_mullo_epi16(px, tint), 8);
    __m128i* at = reinterpret_cast<__m128i*>(out + i);
    if constexpr (!kCopy) {
      // d * (255 - sa) / 255 + s, rounded as Over() does.
      const __m256i alpha =
          _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(px, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
      const __m256i d = _mm256_cvtepu8_epi16(_mm_loadu_si128(at));
      __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(d, _mm256_sub_epi16(full, alpha)), half);
      t = _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
      px = _mm256_add_epi16(t, px);
    }
    const __m128i packed = _mm_packus_epi16(_mm256_castsi256_si128(px), _mm256_extracti128_si256(px, 1));
    _mm_storeu_si128(at, _mm_or_si128(packed, _mm_set1_epi32(static_cast<int>(kOpaque))));
  }
  for (; i < count; ++i) SampleOne<kIdentity, kCopy>(out, i, u, du, w, rows, m);
}

}  // namespace

const PixelRows* PixelRows::Avx2() {
  static const bool supported = __builtin_cpu_supports("avx2");
  static const PixelRows rows{
      "avx2",
      {{Avx2Nearest<false, false>, Avx2Nearest<false, true>}, {Avx2Nearest<true, false>, Avx2Nearest<true, true>}},
      {{Avx2Sample<false, false>, Avx2Sample<false, true>}, {Avx2Sample<true, false>, Avx2Sample<true, true>}},
      Avx2Blend,
      Avx2Over};
  return supported ? &rows : nullptr;
}

}  // namespace engine
#endif
