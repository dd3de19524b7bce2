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
  const __m256i tint = Tint8(m), opaque = Opaque8(), zero = _mm256_setzero_si256();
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
    const __m256i s = _mm256_i32gather_epi32(texels, index, 4);
    if (_mm256_testz_si256(s, s)) continue;  // all clear
    const int left = count - i;
    if (left >= 8) {
      __m256i* at = reinterpret_cast<__m256i*>(out + i);
      if (!kCopy && kIdentity && _mm256_testc_si256(s, opaque)) {
        _mm256_storeu_si256(at, s);  // all opaque: over anything they are themselves
      } else {
        _mm256_storeu_si256(at, Compose8<kIdentity, kCopy>(kCopy ? s : _mm256_loadu_si256(at), s, tint));
      }
    } else {
      const __m256i mask = FirstLanes(left);
      int* at = reinterpret_cast<int*>(out + i);
      const __m256i d = kCopy ? s : _mm256_maskload_epi32(at, mask);
      _mm256_maskstore_epi32(at, mask, Compose8<kIdentity, kCopy>(d, s, tint));
    }
  }
}

}  // namespace

const PixelRows* PixelRows::Avx2() {
  static const bool supported = __builtin_cpu_supports("avx2");
  static const PixelRows rows{
      "avx2",
      {{Avx2Nearest<false, false>, Avx2Nearest<false, true>}, {Avx2Nearest<true, false>, Avx2Nearest<true, true>}},
      {{Sse2().sample[0][0], Sse2().sample[0][1]}, {Sse2().sample[1][0], Sse2().sample[1][1]}},
      Avx2Blend,
      Avx2Over};
  return supported ? &rows : nullptr;
}

}  // namespace engine
#endif
