#include "engine/platform/Random.h"

#include <algorithm>
#include <random>

#include "engine/services/Services.h"

namespace engine {
namespace {

struct RandomState {
  uint64_t seed;
  std::mt19937_64 engine;

  RandomState() : seed(InitialSeed()), engine(seed) {}

  static uint64_t InitialSeed() {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
  }
};

RandomState& Generator() { return Services::Require("Random").Get<RandomState>(); }

}  // namespace

void Random::Seed(uint64_t seed) {
  Generator().seed = seed;
  Generator().engine.seed(seed);
}

uint64_t Random::GetSeed() { return Generator().seed; }

uint64_t Random::NextBits() { return Generator().engine(); }

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  // Rejection keeps every value equally likely: drop draws from the incomplete last block.
  const uint64_t limit = UINT64_MAX - (UINT64_MAX % span + 1) % span;
  uint64_t bits;
  do {
    bits = NextBits();
  } while (bits > limit);
  return static_cast<int>(min + static_cast<int64_t>(bits % span));
}

float Random::Value() {
  // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes 1 reachable.
  constexpr float kScale = 1.0f / 16777215.0f;
  return static_cast<float>(NextBits() >> 40) * kScale;
}

float Random::Range(float min, float max) {
  const float t = Value();
  if (t >= 1.0f) return max;
  // Weighted sum rather than min + (max - min) * t, which overflows for ends of opposite sign
  // near the float limits; rounding can still step just outside, hence the clamp.
  const float v = min * (1.0f - t) + max * t;
  return std::clamp(v, std::min(min, max), std::max(min, max));
}

}  // namespace engine
