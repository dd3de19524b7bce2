/*
 * Checks a pool that hands out runs of 32-bit pixels: rounding, reuse, merging, memory touched and
 * refused frees. The constructor takes bytes, while Allocate and Free count pixels, and a run goes
 * back with its offset and length.
 */
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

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
  // The length is rounded up as in Allocate, so 10 frees pixels 0 to 15, which join 16 to 31 into
  // a run of 32.
  pool.Free(0, 10);
  EXPECT_EQ(pool.Allocate(32), 0u) << "neighbours freed apart are one run again";
  pool.Free(0, 32);
  pool.Free(32, 32);
  EXPECT_EQ(pool.usedBytes(), 0u);
  EXPECT_EQ(pool.Allocate(64), 0u) << "all three runs merged";
  // Stays at 256 with nothing in use, since it records how far the pool was ever used.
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
  // 100 rounds up to 112 and 200 to 208, so 50 rounds touch 320 pixels, or 1280 bytes.
  EXPECT_EQ(pool.touchedBytes(), (112u + 208u) * 4) << "entries coming and going reuse the same room";
}

TEST(PixelPool, MadeResidentHoldsEveryPageAndKeepsWhatWasHandedOut) {
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  // mincore needs a page-aligned start, hence the rounding down; the low bit of each byte it fills
  // marks a resident page.
  auto residentPages = [page](const PixelPool& pool) {
    const auto first = reinterpret_cast<uintptr_t>(pool.begin()) / page * page;
    const auto last = reinterpret_cast<uintptr_t>(pool.end());
    std::vector<unsigned char> in((last - first + page - 1) / page);
    if (mincore(reinterpret_cast<void*>(first), last - first, in.data()) != 0) return size_t{0};
    return static_cast<size_t>(std::count_if(in.begin(), in.end(), [](unsigned char c) { return c & 1; }));
  };
  PixelPool pool(4u << 20);
  const auto kept = pool.Allocate(1000);
  ASSERT_TRUE(kept);
  std::fill_n(pool.At(*kept), 1000, 0x12345678u);
  EXPECT_LT(residentPages(pool), 16u);
  pool.MakeResident();
  EXPECT_GE(residentPages(pool), (4u << 20) / page);
  EXPECT_EQ(pool.At(*kept)[999], 0x12345678u);
}

TEST(PixelPool, RefusesToFreeTwiceOrOutsideItself) {
  PixelPool pool(64 * 4);
  const auto a = pool.Allocate(16);
  ASSERT_TRUE(a);
  pool.Free(*a, 16);
  EXPECT_THROW(pool.Free(*a, 16), std::logic_error);
  // 60 + 16 is 76, past the 64 pixels of the pool.
  EXPECT_THROW(pool.Free(60, 16), std::out_of_range);
  EXPECT_EQ(pool.usedBytes(), 0u);
}

}  // namespace
