#pragma once
// The row kernels of the PixelCompositor, one set per instruction set: plain C++ (any CPU),
// SSE2 (every x86-64) and AVX2 (chosen at run time where the CPU has it; the build never
// requires it). Every set draws bit for bit the same pixels, so which one runs is only a
// question of speed.

#include <cstdint>
#include <vector>

namespace engine {

struct PixelModulate;
struct PixelSource;

struct PixelRows {
  // `count` pixels from `out` on: the texel under each pixel centre of a turned picture, u and
  // v in 16.16 texels stepping by du, dv (edge texels repeated).
  using Nearest = void (*)(uint32_t* out, int count, int u, int v, int du, int dv, const PixelSource& source,
                           const PixelModulate& m);
  // A straight picture filtered bilinearly along one row: u, v name the top-left texel of the
  // four mixed (16.16), v fixed along the row.
  using Sample = void (*)(uint32_t* out, int count, int u, int v, int du, const PixelSource& source,
                          const PixelModulate& m);
  // Texels over pixels one for one, read backwards from `in` when mirrored.
  using Blend = void (*)(uint32_t* out, const uint32_t* in, int count, bool backwards, const PixelModulate& m);
  // One premultiplied colour over a row.
  using Over = void (*)(uint32_t* out, int count, uint32_t s);

  const char* name;
  Nearest nearest[2][2];  // [tint is identity][written without blending]
  Sample sample[2][2];
  Blend blend;
  Over over;

  // The fastest set this CPU runs.
  static const PixelRows& Best();
  // Every set this CPU runs, plain C++ first (for tests that hold them to each other).
  static std::vector<const PixelRows*> Available();

  static const PixelRows& Portable();
#if defined(__SSE2__)
  static const PixelRows& Sse2();
  static const PixelRows* Avx2();  // null when the CPU lacks it
#endif
};

}  // namespace engine
