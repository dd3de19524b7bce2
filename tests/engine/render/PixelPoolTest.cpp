#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/render/PixelPool.h"

using namespace engine;

namespace {

TEST(PixelPool, CutsRunsFromTheStartAndMergesWhatIsHandedBack) {
  PixelPool pool(64 * 4);  // 64 pixels: four runs of the 16-pixel grain
  EXPECT_EQ(pool.Allocate(10), 0u) << "rounded up to the grain";
  EXPECT_EQ(pool.Allocate(16), 16u);
  EXPECT_EQ(pool.Allocate(32), 32u);
  EXPECT_FALSE(pool.Allocate(1)) << "full";
  EXPECT_FALSE(pool.Allocate(0));
  EXPECT_EQ(pool.usedBytes(), 256u);

  pool.Free(16, 16);
  EXPECT_FALSE(pool.Allocate(17)) << "the only free run is 16 long";
  pool.Free(0, 10);
  EXPECT_EQ(pool.Allocate(32), 0u) << "neighbours freed apart are one run again";
  pool.Free(0, 32);
  pool.Free(32, 32);
  EXPECT_EQ(pool.usedBytes(), 0u);
  EXPECT_EQ(pool.Allocate(64), 0u) << "all three runs merged";
  EXPECT_EQ(pool.touchedBytes(), 256u);
  EXPECT_EQ(pool.At(16), pool.begin() + 16);
}

TEST(PixelPool, TouchesOnlyWhatWasHandedOutAtOnce) {
  PixelPool pool(1024 * 4);
  for (int round = 0; round < 50; ++round) {
    const auto a = pool.Allocate(100), b = pool.Allocate(200);
    ASSERT_TRUE(a && b);
    pool.Free(*a, 100);
    pool.Free(*b, 200);
  }
  EXPECT_EQ(pool.touchedBytes(), (112u + 208u) * 4) << "entries coming and going reuse the same room";
}

TEST(PixelPool, RefusesToFreeTwiceOrOutsideItself) {
  PixelPool pool(64 * 4);
  const auto a = pool.Allocate(16);
  ASSERT_TRUE(a);
  pool.Free(*a, 16);
  EXPECT_THROW(pool.Free(*a, 16), std::logic_error);
  EXPECT_THROW(pool.Free(60, 16), std::out_of_range);
  EXPECT_EQ(pool.usedBytes(), 0u);
}

}  // namespace
