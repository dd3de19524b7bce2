// The figures of a balance run, from hand-made records of two runs.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/BalanceStats.h"

using nlohmann::json;

namespace {

// Builds one run's record with figures that grow with the seed, so that sums over seeds 1 and 2
// are easy to work out: hurt games are 0 + 1, props are 3 and 6, and giant time is always a tenth
// of play time.
json Record(int seed, std::vector<int> levels, json games, json deaths, json missions) {
  return {{"seed", seed},
          {"bestScore", seed * 1000},
          {"games", 2},
          {"hurtGames", seed - 1},
          {"playSeconds", 100.0 * seed},
          {"giantSeconds", 10.0 * seed},
          {"props", seed * 3},
          {"details",
           {{"sampleSeconds", 5}, {"level", levels}, {"games", games}, {"deaths", deaths}, {"missions", missions}}}};
}

json Game(const char* outcome, int score, int shown, int offers) {
  return {{"outcome", outcome}, {"score", score}, {"adsShown", shown}, {"reviveOffers", offers}};
}

TEST(BalanceStatsTest, GathersTheRunsOfOneContentFolder) {
  const std::vector<json> runs{
      Record(1, {1, 2, 4, 6}, json::array({Game("failed", 500, 2, 1), Game("running", 90, 1, 0)}),
             json::array({json{{"level", 3}, {"by", 5}}}),
             json::array({json{{"mission", 1}, {"start", 2.0}, {"completed", nullptr}}})),
      // A run that stopped one sample early.
      Record(2, {1, 4, 8}, json::array({Game("completed", 45000, 0, 0)}), json::array(),
             json::array({json{{"mission", 1}, {"start", 2.5}, {"completed", 302.5}},
                          json{{"mission", 2}, {"start", 303.0}, {"completed", nullptr}}})),
  };
  const BalanceStats stats = BalanceStats::From(runs);

  EXPECT_EQ(stats.runs, 2);
  // The band ends where the shortest run ends.
  EXPECT_EQ(stats.times, (std::vector<double>{0, 5, 10}));
  // The medians of two runs lie halfway between their samples: 1 and 1 give 1, 2 and 4 give 3, 4
  // and 8 give 6. The longer run's fourth sample is dropped.
  EXPECT_EQ(stats.p50, (std::vector<double>{1, 3, 6}));
  // Interpolated between 4 and 8: 4 + 0.1 * 4 = 4.4, and likewise 7.6 for the ninth tenth.
  EXPECT_DOUBLE_EQ(stats.p10[2], 4.4);
  EXPECT_DOUBLE_EQ(stats.p90[2], 7.6);
  EXPECT_EQ(stats.missionStarted.at(1), 2);
  EXPECT_EQ(stats.missionStarted.at(2), 1);
  // Only the second run completed mission 1, in 302.5 - 2.5 = 300 seconds. A null completion
  // counts as started but adds no duration, so mission 2 has no entry at all.
  EXPECT_EQ(stats.missionSeconds.at(1), (std::vector<double>{300}));
  EXPECT_EQ(stats.missionSeconds.count(2), 0u);
  ASSERT_EQ(stats.deaths.size(), 1u);
  EXPECT_EQ(stats.deaths[0].level, 3);
  EXPECT_EQ(stats.deaths[0].by, 5);
  // A game cut off by the end of its run has no final score.
  EXPECT_EQ(stats.gameScores, (std::vector<double>{500, 45000}));
  // Ads shown and revive offers are added up over all games of a run, the cut-off one included: 2
  // + 1 + 1 + 0 = 4.
  EXPECT_EQ(stats.adPrompts, (std::vector<double>{4, 0}));
  EXPECT_EQ(stats.props, (std::vector<double>{3, 6}));
  EXPECT_EQ(stats.ToJson().at("missions")[0].at("medianSeconds"), 300.0);
  // Giant time over play time: (10 + 20) / (100 + 200).
  EXPECT_EQ(stats.ToJson().at("giantShare"), 0.1);
  EXPECT_EQ(stats.hurtGames, 1);
  EXPECT_EQ(stats.games, 4);
}

TEST(BalanceStatsTest, ARecordWithoutDetailsNamesItsSeed) {
  // Caught by hand because the message is compared too; FAIL() covers the case where nothing is
  // thrown.
  try {
    BalanceStats::From({json{{"seed", 17}, {"bestScore", 1}}});
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "the record of seed 17 has no details");
  }
}

TEST(BalanceStatsTest, QuantilesInterpolateBetweenOrderedValues) {
  EXPECT_EQ(BalanceStats::Quantile({}, 0.5), 0);
  EXPECT_EQ(BalanceStats::Quantile({7}, 0.9), 7);
  // The values are put in order first: the middle of 1, 2, 3, 4 lies at index 0.5 * 3 = 1.5,
  // halfway between 2 and 3. An empty list gives 0.
  EXPECT_EQ(BalanceStats::Quantile({4, 1, 3, 2}, 0.5), 2.5);
  EXPECT_DOUBLE_EQ(BalanceStats::Quantile({10, 0}, 0.1), 1);
}

}  // namespace
