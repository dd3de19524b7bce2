// The bins the report's histograms share between two content folders.

#include <gtest/gtest.h>

#include "app/BalancePlots.h"

namespace {

TEST(BalancePlotsTest, CountsFallInBarsCentredOnWholeNumbers) {
  const std::vector<double> a{0, 1, 1, 3}, b{3, 3};
  // Both lists share one set of bins from 0 to 3, so the second gets leading zeros although its
  // values are all 3. Bar i spans i - 0.5 to i + 0.5.
  const auto bins = BalancePlots::Histogram({&a, &b}, 20, true);
  EXPECT_EQ(bins.start, -0.5);
  EXPECT_EQ(bins.width, 1);
  ASSERT_EQ(bins.counts.size(), 2u);
  EXPECT_EQ(bins.counts[0], (std::vector<double>{1, 2, 0, 1}));
  EXPECT_EQ(bins.counts[1], (std::vector<double>{0, 0, 0, 2}));
}

TEST(BalancePlotsTest, WideRangesGetRoundBinsThatHoldEveryValue) {
  const std::vector<double> scores{120, 9800, 45000, 45000, 51000};
  const auto bins = BalancePlots::Histogram({&scores}, 20, false);
  // Bins start at their lower edge: 45000 / 5000 = 9 puts both equal scores in bin 9, and 51000
  // falls in bin 10, the last.
  EXPECT_EQ(bins.width, 5000);
  EXPECT_EQ(bins.start, 0);
  double total = 0;
  for (double c : bins.counts[0]) total += c;
  EXPECT_EQ(total, 5);
  EXPECT_EQ(bins.counts[0].back(), 1) << "the highest value has its own last bin";
  EXPECT_EQ(bins.counts[0][9], 2);
}

TEST(BalancePlotsTest, NoValuesGiveOneEmptyBin) {
  const std::vector<double> none;
  // Even without values each list gets one bin with a count of zero.
  const auto bins = BalancePlots::Histogram({&none, &none}, 12, false);
  ASSERT_EQ(bins.counts.size(), 2u);
  EXPECT_EQ(bins.counts[0], std::vector<double>{0});
}

}  // namespace
