/*
 * Checks the summary figures kept over a run of frame times in seconds. Percentiles come from
 * bins, hence the tolerances, while the maximum is exact.
 */
#include <gtest/gtest.h>

#include "engine/time/FrameStats.h"

namespace {

using engine::FrameStats;

TEST(FrameStats, PercentilesAndLateFramesOfARun) {
  FrameStats stats;
  // 97 frames on time, two a little late, one very late.
  for (int i = 0; i < 97; ++i) stats.Add(0.0333);
  stats.Add(0.036);
  stats.Add(0.0365);
  stats.Add(0.4);
  EXPECT_EQ(stats.frames(), 100);
  EXPECT_NEAR(stats.Percentile(0.5), 0.0335, 0.0006);
  // Sorted, the 99th of the 100 frames is the second late one, 0.0365.
  EXPECT_NEAR(stats.Percentile(0.99), 0.0365, 0.0006);
  EXPECT_DOUBLE_EQ(stats.max(), 0.4);
  EXPECT_DOUBLE_EQ(stats.Percentile(1.0), 0.4) << "the top bin answers with the true maximum";
  // Three of 100 frames exceed 34.3 ms, which the summary prints as 34 ms.
  EXPECT_DOUBLE_EQ(stats.FractionOver(0.0343), 0.03);
  EXPECT_DOUBLE_EQ(stats.FractionOver(0.5), 0.0);
  EXPECT_NE(stats.Summary(0.0343).find("3.0 % over 34 ms"), std::string::npos) << stats.Summary(0.0343);
}

TEST(FrameStats, AnEmptyRunSaysNothingIsLate) {
  FrameStats stats;
  EXPECT_EQ(stats.Percentile(0.99), 0.0);
  // Zero, although there is no frame count to divide by.
  EXPECT_EQ(stats.FractionOver(0.01), 0.0);
}

}  // namespace
