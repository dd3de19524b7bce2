/*
 * Checks a shared static random generator: equal seeds replay equal sequences, and ranges keep to
 * their bounds. Each test that depends on the sequence seeds first, because the state carries over
 * from earlier tests.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <set>
#include <vector>

#include "engine/platform/Random.h"

namespace {

using engine::Random;

// Draws from integer ranges, fractions and raw bits in one run, so a seed has to replay all three
// kinds together.
std::vector<uint64_t> Draws(uint64_t seed) {
  Random::Seed(seed);
  std::vector<uint64_t> out;
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint64_t>(Random::Range(0, 1000)));
  out.push_back(static_cast<uint64_t>(Random::Value() * 1e6f));
  out.push_back(Random::NextBits());
  return out;
}

TEST(Random, SameSeedGivesTheSameSequence) {
  const auto first = Draws(42);
  EXPECT_EQ(Draws(42), first);
  EXPECT_NE(Draws(43), first);
  EXPECT_EQ(Random::GetSeed(), 43u);
}

TEST(Random, SequenceIsFixedByTheStandardEngine) {
  // The 10000th output of a default-seeded mt19937_64 is fixed by the C++ standard; the shared
  // generator must be that engine so seeds replay on every platform.
  Random::Seed(5489u);
  uint64_t last = 0;
  for (int i = 0; i < 10000; ++i) last = Random::NextBits();
  EXPECT_EQ(last, 9981545732273789042ULL);
}

struct IntCase {
  int min;
  int maxExclusive;
};

TEST(Random, IntegerRangeStaysInBoundsAndReachesBothEnds) {
  const IntCase cases[] = {{0, 2}, {-3, 4}, {1, 16}, {INT_MIN, INT_MAX}, {INT_MAX - 1, INT_MAX}};
  Random::Seed(7);
  for (const auto& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = Random::Range(c.min, c.maxExclusive);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.maxExclusive);
      seen.insert(v);
    }
    // The subtraction is done in 64 bits because INT_MAX - INT_MIN overflows int. The narrow cases
    // hold 2, 7, 15 and 1 values, which 2000 draws can cover; the full range is checked for bounds
    // only.
    if (static_cast<int64_t>(c.maxExclusive) - c.min <= 16) {
      EXPECT_EQ(seen.size(), static_cast<size_t>(c.maxExclusive - c.min)) << c.min << ".." << c.maxExclusive;
    }
  }
}

TEST(Random, EmptyOrReversedIntegerRangeGivesTheMinimum) {
  // The upper end is exclusive, so {5, 5} holds no value at all and still has to return 5.
  const IntCase cases[] = {{5, 5}, {5, 4}, {0, INT_MIN}};
  for (const auto& c : cases) EXPECT_EQ(Random::Range(c.min, c.maxExclusive), c.min);
}

TEST(Random, FloatRangesStayInsideTheirEnds) {
  struct FloatCase {
    float min, max;
  };
  // Reversed ends are accepted, so the bounds are sorted before comparing. In the last case max -
  // min overflows float, yet results must stay finite and in range.
  const FloatCase cases[] = {{0.0f, 1.0f}, {-2.5f, 2.5f}, {3.0f, 3.0f}, {10.0f, -10.0f}, {-FLT_MAX, FLT_MAX}};
  Random::Seed(99);
  for (const auto& c : cases) {
    const float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
    for (int i = 0; i < 1000; ++i) {
      const float v = Random::Range(c.min, c.max);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
    }
  }
  float smallest = 1, largest = 0;
  for (int i = 0; i < 5000; ++i) {
    const float v = Random::Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    smallest = std::min(smallest, v);
    largest = std::max(largest, v);
  }
  // Bounds alone would accept a constant; these two lines require the 5000 draws to spread close
  // to both ends.
  EXPECT_LT(smallest, 0.01f);
  EXPECT_GT(largest, 0.99f);
}

}  // namespace
