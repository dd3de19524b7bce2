/*
 * Checks the lookups and random draws that the game makes on its definitions. Some answers come
 * from loaded tables, others from tables fixed in code, which is why several tests use a manager
 * that has loaded nothing. The draws go through a weighted group and a global random generator, so
 * tests seed it for a repeatable sequence. Several lookups answer with a fallback value where
 * nothing matches, and the tests pin which one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "DefsTestSupport.h"
#include "defs/GameDefManager.h"
#include "engine/platform/Random.h"

namespace {

GameDefManager LoadDefinitions(const nlohmann::json& metadata) {
  GameDefManager defs;
  defs.InitializeFromText(metadata.dump(), "Config/metadata");
  return defs;
}

// True when `draw` consumed no random number: the generator continues where a fresh
// sequence of the same seed starts.
template <class F>
bool DrawsNoRandomNumber(F draw) {
  engine::Random::Seed(99);
  // This first number is the mark: had the callback taken one, the final call would return the
  // second number of the sequence.
  const uint64_t first = engine::Random::NextBits();
  engine::Random::Seed(99);
  draw();
  return engine::Random::NextBits() == first;
}

TEST(QueriesTest, AlienSizesByKey) {
  GameDefManager defs;
  // Size does not simply grow with the key. It reaches 0.75 at 15 and drops to 0.27 at 16, and
  // after 1.0 at 30 it drops to 0.2 at 31.
  const std::vector<std::pair<int, float>> cases = {{1, 0.2f},   {4, 0.26f}, {15, 0.75f}, {16, 0.27f},  {17, 0.325f},
                                                    {18, 0.25f}, {30, 1.0f}, {31, 0.2f},  {39, 0.575f}, {45, 1.12f}};
  for (const auto& [key, size] : cases) EXPECT_FLOAT_EQ(defs.GetAlienSize(key), size) << key;
}

TEST(QueriesTest, UnknownSizeKeyLogsAndGivesOne) {
  GameDefManager defs;
  // The keys 0 and 46 lie just outside the first and last valid ones, 1 and 45.
  for (int key : {0, 46, -1}) {
    LogRecorder log;
    EXPECT_FLOAT_EQ(defs.GetAlienSize(key), 1.0f);
    EXPECT_EQ(
        log.CountStartingWith(engine::LogLevel::Error,
                              "[GameDefManager] GetAlienSize : can not find size by level:" + std::to_string(key)),
        1u);
  }
}

TEST(QueriesTest, GetAlienFindsTheRowOrTheVirtualLevel16) {
  GameDefManager defs = LoadDefinitions(MinimalMetadata());
  auto alien = defs.GetAlien(7, 1);
  ASSERT_TRUE(alien);
  EXPECT_EQ(alien->id, 7);
  EXPECT_EQ(alien->eatExp, 35);

  // The loaded table has no level 16, yet the lookup answers for group 1 with a made-up row. That
  // row carries the level and the target experience, while its id and score stay 0.
  auto top = defs.GetAlien(16, 1);
  ASSERT_TRUE(top);
  EXPECT_EQ(top->level, 16);
  EXPECT_EQ(top->targetExp, 16000);
  EXPECT_EQ(top->id, 0);
  EXPECT_EQ(top->eatScore, 0);
  // The caller gets a copy it may change: after subtracting 500 here, the next lookup still gives
  // 16000.
  top->targetExp -= 500;
  EXPECT_EQ(defs.GetAlien(16, 1)->targetExp, 16000);

  EXPECT_FALSE(defs.GetAlien(17, 1));
  EXPECT_FALSE(defs.GetAlien(3, 2));
  EXPECT_FALSE(defs.GetAlien(16, 2));
}

TEST(QueriesTest, GroupAndMissionLookups) {
  auto metadata = MinimalMetadata();
  metadata["alienGroup"].push_back(metadata["alienGroup"][0]);
  // The copied row gets an id that differs from its group id, so a lookup that compared the wrong
  // member would be noticed.
  metadata["alienGroup"][1]["id"] = 2;
  metadata["alienGroup"][1]["groupId"] = 3;
  GameDefManager defs = LoadDefinitions(metadata);
  ASSERT_NE(defs.GetAlineGroupDef(3), nullptr);
  // The group lookup goes by group id: 3 finds the row with id 2, and 2 finds nothing further down
  // although a row has that id. For missions it is the other way round: 2 finds the row whose
  // group id is 3.
  EXPECT_EQ(defs.GetAlineGroupDef(3)->id, 2);
  ASSERT_NE(defs.GetAlineMissionDef(2), nullptr);
  EXPECT_EQ(defs.GetAlineMissionDef(2)->groupId, 3);
  EXPECT_EQ(defs.GetAlineGroupDef(2), nullptr);
  EXPECT_EQ(defs.GetAlineMissionDef(3), nullptr);
}

TEST(QueriesTest, ScaleRatioByThresholds) {
  auto metadata = MinimalMetadata();
  // The second group's thresholds are out of order: the test runs from the third down.
  metadata["alienGroup"].push_back({{"id", 2},
                                    {"groupId", 2},
                                    {"score", 1},
                                    {"scaleLvl_1", 10},
                                    {"scaleRatio_1", 0.9},
                                    {"scaleLvl_2", 3},
                                    {"scaleRatio_2", 0.8},
                                    {"scaleLvl_3", 8},
                                    {"scaleRatio_3", 0.7}});
  GameDefManager defs = LoadDefinitions(metadata);
  struct Case {
    int level, group;
    float ratio;
  };
  // A level equal to a threshold has reached it: in group 1 the ratio changes from 1 at level 4 to
  // 0.9 at level 5. In group 2, level 9 is below the first threshold of 10 but above the third of
  // 8, so it gets 0.7, and level 3 gets 0.8 from the second. Group 9 does not exist and gives 1.
  const std::vector<Case> cases = {{4, 1, 1.0f},  {5, 1, 0.9f},  {9, 1, 0.9f}, {12, 1, 0.8f},
                                   {15, 1, 0.7f}, {20, 1, 0.7f}, {2, 2, 1.0f}, {3, 2, 0.8f},
                                   {9, 2, 0.7f},  {12, 2, 0.7f}, {5, 9, 1.0f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(defs.GetLevelScaleRatio(c.level, c.group), c.ratio) << c.level;
}

TEST(QueriesTest, CreateAreaTexts) {
  // Spaces around the numbers are accepted, a negative number is too, and anything after the
  // second number is ignored, so "1,2,9" gives 1 and 2.
  const std::vector<std::pair<std::string, std::vector<int32_t>>> good = {
      {"2,4", {2, 4}}, {" 2 , 4 ", {2, 4}}, {"1,2,9", {1, 2}}, {"-1,3", {-1, 3}}};
  for (const auto& [text, area] : good) EXPECT_EQ(CreateLimitDef::ParseCreateArea(text), area) << text;
  for (const char* text : {"3", "", "2;4", "a,4", "2,", "2.5,3"}) {
    EXPECT_THROW(CreateLimitDef::ParseCreateArea(text), std::invalid_argument) << text;
  }
}

TEST(QueriesTest, SpawnWeightsWithOneOrNoEntry) {
  auto metadata = MinimalMetadata();
  // The number in a weight's name is the level it stands for. The first row has one usable weight,
  // the second has none, as 0 and -1 do not count, and the third also has a weight_16, which is
  // not read.
  metadata["createLimit"] = {
      {{"id", 1}, {"levelId", 1}, {"createArea", "1,1"}, {"weight_3", 5}},
      {{"id", 2}, {"levelId", 2}, {"createArea", "1,1"}, {"weight_2", 0}, {"weight_4", -1}},
      {{"id", 3}, {"levelId", 3}, {"createArea", "1,1"}, {"weight_1", 1}, {"weight_15", 3}, {"weight_16", 9}}};
  GameDefManager defs = LoadDefinitions(metadata);

  // With a single entry the result is certain, so the draw must leave the random sequence
  // untouched.
  EXPECT_TRUE(DrawsNoRandomNumber([&] {
    for (int i = 0; i < 20; ++i) ASSERT_EQ(defs.GetRandomAlienLevel(1), 3);
  }));
  EXPECT_TRUE(defs.GetCreateLimitDef(2)->alienWeight.Empty());
  // A row without usable weights gives 0, while a level without a row gives 1 in the next line.
  // The two cases must not be merged.
  EXPECT_EQ(defs.GetRandomAlienLevel(2), 0);
  EXPECT_EQ(defs.GetRandomAlienLevel(9), 1);

  const auto& weights = defs.GetCreateLimitDef(3)->alienWeight;
  ASSERT_EQ(weights.entries.size(), 2u);
  EXPECT_EQ(weights.entries[1].Value, 15);
  // The total is 1 + 3. The 9 of weight_16 would have made it 13.
  EXPECT_EQ(weights.totalWeight, 4);
}

TEST(QueriesTest, LotteryWithAllWeightsZeroYieldsZero) {
  auto metadata = MinimalMetadata();
  metadata["alienLottery"] = {{{"id", 1}, {"alienId", 3}, {"alienWeight", 0}},
                              {{"id", 2}, {"alienId", 5}, {"alienWeight", 0}}};
  GameDefManager defs = LoadDefinitions(metadata);
  // Rows with zero weight stay in the table although they cannot be drawn, so a filled table does
  // not promise a winner.
  EXPECT_EQ(defs.alienLotteryDefs().size(), 2u);
  EXPECT_EQ(defs.GetRandomStartAlienLevel(), 0);
}

TEST(QueriesTest, LotteryDrawsOnlyListedLevels) {
  GameDefManager defs = LoadDefinitions(MinimalMetadata());
  engine::Random::Seed(7);
  std::set<int> seen;
  // Comparing the whole set checks both directions: no other level is drawn, and both listed
  // levels do turn up within 200 draws. The seed keeps this repeatable.
  for (int i = 0; i < 200; ++i) seen.insert(defs.GetRandomStartAlienLevel());
  EXPECT_EQ(seen, (std::set<int>{3, 4}));
}

TEST(WeightGroupTest, DrawMapsToEntriesInInsertionOrder) {
  IntWeightGroupRandom<int> perPosition;
  for (auto [weight, value] : std::vector<std::pair<int, int>>{{300, 1}, {2, 2}, {1, 3}, {1, 4}}) {
    perPosition.AddItem(weight, value);
  }
  ASSERT_EQ(perPosition.totalWeight, 304);
  // An entry owns as many draws as its weight, in the order of adding. Weight 300 covers 0 to 299,
  // weight 2 covers 300 and 301, and the two entries of weight 1 get 302 and 303, the last below
  // the total of 304.
  const std::vector<std::pair<int, int>> draws = {{0, 1}, {299, 1}, {300, 2}, {301, 2}, {302, 3}, {303, 4}};
  for (const auto& [r, value] : draws) EXPECT_EQ(perPosition.ValueAt(r), value) << r;
}

TEST(WeightGroupTest, NonPositiveWeightsAreIgnoredAndOverflowRefused) {
  IntWeightGroupRandom<int> group;
  group.AddItem(0, 1);
  group.AddItem(-5, 2);
  EXPECT_TRUE(group.Empty());
  // An empty group gives the default value of its type instead of failing.
  EXPECT_EQ(group.Next(), 0);
  group.AddItem(std::numeric_limits<int>::max(), 3);
  // The total is already the largest int, so one more would overflow. The refused item must leave
  // the group unchanged, with one entry that can still be drawn.
  EXPECT_THROW(group.AddItem(1, 4), std::overflow_error);
  EXPECT_EQ(group.entries.size(), 1u);
  EXPECT_EQ(group.Next(), 3);
}

TEST(QueriesTest, FixedTablesDrawOnlyTheirValues) {
  GameDefManager defs;
  engine::Random::Seed(3);
  std::set<int> counts, props;
  for (int i = 0; i < 400; ++i) {
    counts.insert(defs.GetOnePosRandomAlienCount());
    props.insert(defs.GetRandomPropId());
  }
  // The counts are checked against their bounds alone, while the prop ids have to appear
  // completely, 0 included.
  EXPECT_TRUE(std::all_of(counts.begin(), counts.end(), [](int c) { return c >= 1 && c <= 4; }));
  EXPECT_EQ(props, (std::set<int>{0, 1, 2, 3}));
}

TEST(QueriesTest, BallSizesCycleThroughSixFactors) {
  GameDefManager defs;
  // The index wraps after six: 6 gives the same size as 0, and 8 the same as 2. A negative index
  // wraps too, so -1 gives the last factor, 1.5. The plain C++ remainder of -1 by 6 is -1, so it
  // would not do as a table index.
  const std::vector<std::pair<int, float>> cases = {{0, 0.75f}, {5, 1.5f}, {6, 0.75f}, {8, 1.05f}, {-1, 1.5f}};
  for (const auto& [index, size] : cases) EXPECT_FLOAT_EQ(defs.GetBallSize(index), size) << index;
}

TEST(QueriesTest, RecordTextListsFieldsInOrder) {
  GameDefManager defs = LoadDefinitions(MinimalMetadata());
  // Index 1 is the row with id 2. The text is compared in full, so adding, renaming or reordering
  // a printed field has to be followed here.
  EXPECT_EQ(defs.alienDefs()[1].ToString(),
            "{ AlienDef , id = 2, groupId = 1, resId = 102, level = 2, eatExp = 10, targetExp = 40, eatScore = 20, "
            "speedMulit = 0.95, effectScale = 0.5, menuShow = False}");
  EXPECT_EQ(defs.GetCreateLimitDef(2)->ToString(),
            "{ CreateLimitDef , id = 2, levelId = 2, createArea = [1,2], alienWeight = [[10, 2]]}");
}

}  // namespace
