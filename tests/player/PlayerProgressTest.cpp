// Experience, levels, score, hit points and missions of PlayerManager.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "player/PlayerManager.h"
#include "player/PlayerTestSupport.h"

namespace {

using player_test::kMissionGoal;
using player_test::kMissionGroup;
using player_test::kTargetExp;
using E = AppEventType;
using KeyList = std::vector<zub::EventKey>;

// Starts each test with a new player at level 1 on mission 1 and an empty dispatch record. The
// manager is owned by the base fixture's shared pointer; pm is a plain pointer into it and is
// valid for the length of the test.
class PlayerProgressTest : public player_test::PlayerContextTest {
 protected:
  void SetUp() override {
    PlayerContextTest::SetUp();
    pm = &Start();
    dispatched.clear();
  }
  // Looks the player up on every call instead of keeping a reference from SetUp().
  Player& player() { return pm->GetCurrentPlayer(); }

  PlayerManager* pm = nullptr;
};

// ---- experience and levels ----

TEST_F(PlayerProgressTest, GainsBelowTheTargetAccumulate) {
  // 30 and 69 add up to 99, one short of the target of 100, so the level must hold.
  pm->UserUpdateExp(30);
  pm->UserUpdateExp(69);

  EXPECT_EQ(player().currentExp, 99);
  EXPECT_EQ(player().level(), 1);
  EXPECT_EQ(Keys(), (KeyList{E::UISetExp, E::UISetExp}));
}

TEST_F(PlayerProgressTest, OneGainRaisesTheLevelByOneAndDropsTheExcess) {
  // The gains are exactly the target, two and a half times it and a hundred times it. Each gives
  // one level, from 3 to 4, and the bar restarts at 0; of the 250, the 150 left over are not
  // carried into the next level.
  for (int gain : {kTargetExp, 250, 10000}) {
    SCOPED_TRACE(gain);
    // Puts the level back for each gain, since the one before has raised it to 4.
    pm->SetAvatarAlienLevel(3);
    player().currentExp = 0;
    dispatched.clear();

    pm->UserUpdateExp(gain);

    EXPECT_EQ(player().level(), 4);
    EXPECT_EQ(player().targetAlien->level, 5);
    EXPECT_EQ(player().currentExp, 0);
    // The level-up is announced before the bar is refreshed, so by then the listener already knows
    // the new level.
    EXPECT_EQ(Keys(), (KeyList{E::UserLevelUp, E::UISetExp}));
  }
}

TEST_F(PlayerProgressTest, SettingALevelLeavesExperienceScoreAndHitPointsAlone) {
  player().currentExp = 40;
  player().score = 300;
  player().currentHpCount = 2;

  // The result is true at the top level, 15, and false at 14 just below it.
  EXPECT_FALSE(pm->SetAvatarAlienLevel(14));
  EXPECT_TRUE(pm->SetAvatarAlienLevel(15));

  EXPECT_EQ(player().currentExp, 40);
  EXPECT_EQ(player().score, 300);
  EXPECT_EQ(player().currentHpCount, 2);
  EXPECT_TRUE(dispatched.empty());
}

TEST_F(PlayerProgressTest, ALevelWithoutARecordReadsZeroAndTheNextGainStartsAtLevelOne) {
  // The alien table ends at level 15, so 40 finds no record. With a target of 0 even a gain of 0
  // fills the bar, and one level above 0 is level 1, which brings the player back to a real
  // record.
  pm->SetAvatarAlienLevel(40);
  EXPECT_FALSE(player().currentAlien);
  EXPECT_EQ(player().level(), 0);
  EXPECT_EQ(player().targetExp(), 0);

  pm->UserUpdateExp(0);

  EXPECT_EQ(player().level(), 1);
  EXPECT_EQ(Keys(), (KeyList{E::UserLevelUp, E::UISetExp}));
}

// ---- the top level and the mission's goal ----

TEST_F(PlayerProgressTest, AtTheTopLevelTheBarMeasuresTheScoreMissingToTheGoal) {
  pm->SetAvatarAlienLevel(14);
  player().score = 1200;

  pm->UserUpdateExp(kTargetExp);

  EXPECT_EQ(player().level(), 15);
  ASSERT_TRUE(player().targetAlien);
  // The table has no level 16, yet a target alien is still present; its targetExp carries the
  // missing score, here 5000 - 1200 = 3800.
  EXPECT_EQ(player().targetAlien->level, 16);
  EXPECT_EQ(player().targetExp(), kMissionGoal[1] - 1200);
}

TEST_F(PlayerProgressTest, TheGoalFollowsTheCurrentMission) {
  // Mission and score are in place before the level is set, so the target has both to work from:
  // 7000 - 500 = 6500.
  pm->currentMissionLevel(3);
  player().score = 500;
  pm->SetAvatarAlienLevel(15);
  EXPECT_EQ(player().currentAlien->groupId, kMissionGroup[3]);
  EXPECT_EQ(player().targetExp(), kMissionGoal[3] - 500);
}

TEST_F(PlayerProgressTest, FillingTheBarAtTheTopLevelCompletesTheMission) {
  pm->SetAvatarAlienLevel(15);
  // Seeds the key with the mission being played, so the later check can show that completing it
  // moves the level in memory to 2 but leaves the stored current mission at 1.
  Store().SetInt(PlayerManager::kCurrentMissionIdKey, 1);

  // The score is still 0, so the bar at the top level is as long as the whole goal, 5000.
  pm->UserUpdateExp(kMissionGoal[1]);

  EXPECT_EQ(Keys(), (KeyList{E::GamePause, E::GameOverViewOpen, E::UISetExp}));
  EXPECT_EQ(LastData<bool>(E::GameOverViewOpen), true);
  EXPECT_EQ(player().currentExp, 0);
  EXPECT_EQ(player().level(), 15);
  EXPECT_EQ(pm->currentMissionLevel(), 2);
  EXPECT_EQ(pm->maxMissionLevel(), 2);
  EXPECT_EQ(Store().GetInt(PlayerManager::kMaxMissionIdKey), 2);
  EXPECT_EQ(Store().GetInt(PlayerManager::kCurrentMissionIdKey), 1);
  EXPECT_EQ(pm->currentAlienGroup(), kMissionGroup[2]);
}

TEST_F(PlayerProgressTest, AMissionCompletesOnceUntilTheNextGameBegins) {
  pm->SetAvatarAlienLevel(15);
  pm->UserUpdateExp(kMissionGoal[1]);
  // Kept for comparison: once the mission is complete, neither score nor experience gains may have
  // an effect until ResetMissionCompleted() is called.
  const int score = player().score;
  dispatched.clear();

  pm->UserUpdateExp(kMissionGoal[1]);
  pm->UserUpdateScore(500);
  // Without the block a second completion would advance mission 2 to 3, and the player would never
  // get to play it.
  pm->CompleteMission();

  EXPECT_TRUE(Keys().empty());
  EXPECT_EQ(player().score, score);
  EXPECT_EQ(pm->currentMissionLevel(), 2) << "the second mission is not skipped";

  pm->ResetMissionCompleted();
  pm->UserUpdateScore(500);
  EXPECT_EQ(player().score, score + 500);
}

// ---- score and the multiplier ----

TEST_F(PlayerProgressTest, TheMultiplierScalesEveryScoreAndExperienceGain) {
  for (int multiplier : {1, 2}) {
    SCOPED_TRACE(multiplier);
    // Level, score and experience go back to their start for each multiplier, because the gains of
    // the first pass would otherwise add to the second.
    pm->SetAvatarAlienLevel(1);
    player().score = 0;
    player().currentExp = 0;
    pm->expMulit = multiplier;
    dispatched.clear();

    pm->UserUpdateScore(10);
    pm->UserUpdateExp(4);

    EXPECT_EQ(player().score, 10 * multiplier);
    EXPECT_EQ(player().currentExp, 4 * multiplier);
    EXPECT_EQ(LastData<int>(E::UISetScore), 10 * multiplier);
  }
}

TEST_F(PlayerProgressTest, GainsNearTheIntLimitStayAtTheLimit) {
  constexpr int kMax = std::numeric_limits<int32_t>::max();
  pm->expMulit = 2;
  // Doubled by the multiplier, this is beyond the int range and has to be held at the maximum
  // instead of wrapping to a negative score.
  pm->UserUpdateScore(kMax);
  EXPECT_EQ(player().score, kMax);
  pm->UserUpdateScore(1);
  EXPECT_EQ(LastData<int>(E::UISetScore), kMax);

  // At the top level the remaining goal is the goal minus that score: never past the range.
  pm->SetAvatarAlienLevel(15);
  // The result is far below zero but still fits an int, so it is kept as it is and not raised to
  // 0.
  EXPECT_EQ(player().targetExp(), kMissionGoal[1] - kMax);
  player().score = std::numeric_limits<int32_t>::min();
  // 5000 minus the smallest int is about 2147488648, more than an int can hold, so the target
  // stops at the maximum. The level is set again to have the target worked out from the new score.
  pm->SetAvatarAlienLevel(15);
  EXPECT_EQ(player().targetExp(), kMax);

  pm->SetAvatarAlienLevel(1);
  player().currentExp = kMax - 1;
  pm->UserUpdateExp(kMax);  // reaches the target: a level up, not a negative bar
  EXPECT_EQ(player().level(), 2);
  EXPECT_EQ(player().currentExp, 0);

  player().currentHpCount = std::numeric_limits<int32_t>::min() + 1;
  // Only one step is left above the lower limit, so a loss of 5 stops at the limit.
  pm->UserUpdateHp(-5);
  EXPECT_EQ(player().currentHpCount, std::numeric_limits<int32_t>::min());
}

TEST_F(PlayerProgressTest, ScoreGainsAddUpAndReportTheTotal) {
  pm->UserUpdateScore(30);
  pm->UserUpdateScore(12);
  EXPECT_EQ(player().score, 42);
  EXPECT_EQ(Keys(), (KeyList{E::UISetScore, E::UISetScore}));
  EXPECT_EQ(LastData<int>(E::UISetScore), 42);
  pm->SetAvatarStartScore(9);
  EXPECT_EQ(player().score, 0);
}

// ---- hit points ----

TEST_F(PlayerProgressTest, EveryChangeThatLeavesNoHitPointsReportsTheFailureAgain) {
  struct Case {
    int start;
    std::vector<int> changes;
    int end;
    long failures;
  };
  // What counts is the total after a change, not the direction. Starting at 1, two losses give 0
  // and then -1, and both report a failure. Gaining one from -2 gives -1 and still reports, while
  // gaining one from 0 gives 1 and does not.
  const Case cases[] = {
      {3, {-1}, 2, 0}, {1, {-1, -1}, -1, 2}, {2, {-1, -1, -1}, -1, 2},
      {0, {1}, 1, 0},  {-2, {1}, -1, 1},     {5, {-10}, -5, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "start " << c.start << " end " << c.end);
    player().currentHpCount = c.start;
    dispatched.clear();

    for (int change : c.changes) pm->UserUpdateHp(change);

    EXPECT_EQ(player().currentHpCount, c.end);
    EXPECT_EQ(CountOf(E::UISetHp), static_cast<long>(c.changes.size()));
    EXPECT_EQ(CountOf(E::GameFailedViewOpen), c.failures);
    EXPECT_EQ(CountOf(E::GamePause), c.failures);
  }
}

TEST_F(PlayerProgressTest, AFailureOpensTheReviveScreenBeforeThePause) {
  player().currentHpCount = 1;
  pm->UserUpdateHp(-1);
  // Listeners rely on this order: the bar is updated first, then the screen opens, then the game
  // pauses. Completing a mission does it the other way round, pause before view.
  EXPECT_EQ(Keys(), (KeyList{E::UISetHp, E::GameFailedViewOpen, E::GamePause}));
}

TEST_F(PlayerProgressTest, ReviveRestoresTheOptionsHitPoints) {
  // The option is changed after start-up, so the manager has to read it at the time of the revive
  // and not keep a copy from Init().
  option->maxHpCount = 6;
  player().currentHpCount = -1;
  pm->ResetPlayerHpCount();
  EXPECT_EQ(player().currentHpCount, 6);
}

// ---- missions ----

TEST_F(PlayerProgressTest, AMissionAdvanceUnlocksTheNextAndStoresOnlyTheHighest) {
  struct Case {
    int current, max;
    int newCurrent, newMax;
  };
  // The row {1, 3, 2, 3} replays an early mission: the current level advances but the highest
  // stays. {3, 3, 3, 3} is the last mission, which has no next one to move to.
  const Case cases[] = {{1, 1, 2, 2}, {1, 3, 2, 3}, {2, 2, 3, 3}, {3, 3, 3, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.current << "/" << c.max);
    pm->currentMissionLevel(c.current);
    pm->maxMissionLevel(c.max);
    // Both keys are removed so that what is found afterwards can come from UpdateCurrentGroupId()
    // alone.
    Store().DeleteKey(PlayerManager::kMaxMissionIdKey);
    Store().DeleteKey(PlayerManager::kCurrentMissionIdKey);

    pm->UpdateCurrentGroupId();

    EXPECT_EQ(pm->currentMissionLevel(), c.newCurrent);
    EXPECT_EQ(pm->maxMissionLevel(), c.newMax);
    EXPECT_EQ(Store().GetInt(PlayerManager::kMaxMissionIdKey), c.newMax);
    EXPECT_FALSE(Store().HasKey(PlayerManager::kCurrentMissionIdKey));
  }
}

TEST_F(PlayerProgressTest, WithoutSavedMissionsCompletingOneStillStoresTheHighest) {
  Store().SetInt(PlayerManager::kMaxMissionIdKey, 3);
  option->saveCurrentGroupId = 0;
  // Runs a second time on the same manager, to apply the option and the stored value set after
  // SetUp() had already started it.
  pm->Init();
  EXPECT_EQ(pm->maxMissionLevel(), 1);

  pm->UpdateCurrentGroupId();

  EXPECT_EQ(Store().GetInt(PlayerManager::kMaxMissionIdKey), 2);
}

TEST_F(PlayerProgressTest, MissionLevelsAreClampedOnEveryWrite) {
  const std::pair<int, int> cases[] = {{-3, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 3}, {99, 3}};
  for (const auto& [written, read] : cases) {
    // The clamped value is what gets stored, so writing 99 leaves 3 in the store as well as in
    // memory.
    pm->SaveCurrentMissionId(written);
    EXPECT_EQ(pm->currentMissionLevel(), read) << written;
    EXPECT_EQ(Store().GetInt(PlayerManager::kCurrentMissionIdKey), read) << written;
    pm->maxMissionLevel(written);
    EXPECT_EQ(pm->maxMissionLevel(), read) << written;
  }
}

TEST_F(PlayerProgressTest, AMissingMissionRowPlaysGroupOne) {
  nlohmann::json metadata = player_test::Metadata();
  // The array index counts from zero, so index 1 is the row with id 2.
  metadata["alienGroup"].erase(1);  // mission 2
  // A context of its own keeps this manager's dispatches and bindings apart from those of the
  // fixture.
  zub::Context other;
  PlayerManager fresh;
  fresh.dispatcher = other.GetContextDispatcher();
  fresh.defManager = std::make_shared<GameDefManager>();
  fresh.defManager->InitializeFromText(metadata.dump(), "Config/metadata");
  fresh.gameOption = option;
  fresh.Init();

  fresh.currentMissionLevel(2);
  fresh.maxMissionLevel(1);

  // Mission 2 would normally play group 3 and mission 1 plays group 2, so a 1 can come from
  // neither row and must be the fallback.
  EXPECT_EQ(fresh.currentAlienGroup(), 1);
  EXPECT_EQ(fresh.maxAlienGroup(), kMissionGroup[1]);
}

}  // namespace
