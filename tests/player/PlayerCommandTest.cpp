/*
 * Checks how the player command turns game events into changes of the current player: level,
 * experience, score, hit points and the experience multiplier. Each test prepares the player,
 * dispatches events through the context and reads the player or manager back. The command must
 * have been run once through InitializeCommand before it reacts to the others, which SetUp takes
 * care of.
 */
#include <gtest/gtest.h>

#include "player/PlayerCommand.h"
#include "player/PlayerTestSupport.h"

namespace {

using player_test::kEatExp;
using player_test::kEatScore;
using player_test::kMissionGroup;
using E = AppEventType;

// The command registered the way start-up does it: bound to InitializeCommand and run once.
class PlayerCommandTest : public player_test::PlayerContextTest {
 protected:
  void SetUp() override {
    PlayerContextTest::SetUp();
    pm = &Start();
    context.GetCommandBinder().Bind(E::InitializeCommand).To<PlayerCommand>();
    Dispatch(E::InitializeCommand);
    // Forgets the events of start-up, so that a test counts only those it causes itself.
    dispatched.clear();
  }
  void Dispatch(const zub::EventKey& key) { context.GetContextDispatcher()->Dispatch(key); }
  void Dispatch(const zub::EventKey& key, std::any data) {
    context.GetContextDispatcher()->Dispatch(key, std::move(data));
  }
  Player& player() { return pm->GetCurrentPlayer(); }

  // Experience and score come from separate constants, so a test can tell which of the two was
  // added.
  static AlienDef Eaten() {
    AlienDef def;
    def.level = 2;
    def.eatExp = kEatExp;
    def.eatScore = kEatScore;
    return def;
  }

  PlayerManager* pm = nullptr;
};

TEST_F(PlayerCommandTest, ANewGameStartsAtTheDrawnLevelWithThreeHitPoints) {
  // A maximum other than the start value shows that a new game uses the fixed count and not the
  // maximum.
  option->maxHpCount = 5;
  player().currentExp = 50;
  player().score = 900;
  // Leftovers of a finished game, all of which the level event has to overwrite.
  player().currentHpCount = -2;

  Dispatch(E::AlienLevelSet, 4);

  EXPECT_EQ(player().level(), 4);
  EXPECT_EQ(player().currentHpCount, PlayerCommand::kStartHpCount);
  EXPECT_EQ(player().currentExp, 0);
  EXPECT_EQ(player().score, 0);
}

TEST_F(PlayerCommandTest, TheChosenGroupSelectsItsMissionWithoutStoringIt) {
  Dispatch(E::AlienGroupSet, kMissionGroup[2]);
  EXPECT_EQ(pm->currentMissionLevel(), 2);
  EXPECT_EQ(pm->currentAlienGroup(), kMissionGroup[2]);

  // No mission has group 42, so the mission chosen before stays selected.
  Dispatch(E::AlienGroupSet, 42);
  EXPECT_EQ(pm->currentMissionLevel(), 2);
  EXPECT_FALSE(Store().HasKey(PlayerManager::kCurrentMissionIdKey));
}

TEST_F(PlayerCommandTest, EatingCountsExperienceBelowTheTopAndScoreAtIt) {
  struct Case {
    int level;
    int expected;
  };
  // Level 15 is the top: there the eating score, not the experience, is added to currentExp.
  for (const Case& c : {Case{3, kEatExp}, Case{15, kEatScore}}) {
    SCOPED_TRACE(c.level);
    pm->SetAvatarAlienLevel(c.level);
    player().currentExp = 0;

    Dispatch(E::UserUpdateExp, Eaten());

    EXPECT_EQ(player().currentExp, c.expected);
  }
}

TEST_F(PlayerCommandTest, TheDoubleExperiencePropDoublesAnEatingUntilItFinishes) {
  Dispatch(E::DoubleExpPropGetResponse);
  Dispatch(E::UserUpdateScore, kEatScore);
  // The definition may also arrive wrapped in an optional; the other eating test sends it plain.
  Dispatch(E::UserUpdateExp, std::optional<AlienDef>(Eaten()));
  EXPECT_EQ(player().score, 2 * kEatScore);
  EXPECT_EQ(player().currentExp, 2 * kEatExp);

  Dispatch(E::DoubleExpPropEffectFinish);
  Dispatch(E::UserUpdateScore, kEatScore);
  // The first eating counted double and this one single, which makes 2 + 1 = 3 times the score.
  EXPECT_EQ(player().score, 3 * kEatScore);
}

TEST_F(PlayerCommandTest, GameEventsResetWhatTheyOwn) {
  struct Case {
    AppEventType key;
    int exp, score, hp;
  };
  // Starting from exp 40, score 700, hp 1, multiplier 2.
  const Case cases[] = {
      {E::GameOver, 0, 700, 1},
      {E::GameReview, 40, 700, 1},
      {E::GameStarted, 40, 700, 1},
      {E::ClearGameView, 40, 0, PlayerCommand::kStartHpCount},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(zub::EventKey(c.key).Name());
    player().currentExp = 40;
    player().score = 700;
    player().currentHpCount = 1;
    // Set again for each case, since the previous event may have reset it to 1.
    pm->expMulit = 2;

    Dispatch(c.key);

    EXPECT_EQ(player().currentExp, c.exp);
    EXPECT_EQ(player().score, c.score);
    EXPECT_EQ(player().currentHpCount, c.hp);
    // Clearing the view leaves the multiplier at 2; the other three events put it back to 1.
    EXPECT_EQ(pm->expMulit, c.key == E::ClearGameView ? 2 : 1);
  }
}

TEST_F(PlayerCommandTest, TwoHitsAtTheEndOpenTheReviveScreenTwice) {
  player().currentHpCount = 1;
  Dispatch(E::UserUpdateHp, -1);
  Dispatch(E::UserUpdateHp, -1);
  // Hit points are not held at 0: 1 - 1 - 1 gives -1, and the second hit opens the screen and
  // pauses again.
  EXPECT_EQ(player().currentHpCount, -1);
  EXPECT_EQ(CountOf(E::GameFailedViewOpen), 2);
  EXPECT_EQ(CountOf(E::GamePause), 2);
}

TEST_F(PlayerCommandTest, EventsWithoutUsableDataChangeNothing) {
  player().currentExp = 7;
  player().score = 70;
  player().currentHpCount = 2;
  const int level = player().level();
  for (AppEventType key : {E::AlienGroupSet, E::AlienLevelSet, E::UserUpdateExp, E::UserUpdateScore, E::UserUpdateHp}) {
    SCOPED_TRACE(zub::EventKey(key).Name());
    // Each event is sent once with no data and once with data of the wrong type, as both must be
    // ignored without throwing.
    EXPECT_NO_THROW(Dispatch(key));
    EXPECT_NO_THROW(Dispatch(key, std::string("unexpected")));
  }
  EXPECT_EQ(player().currentExp, 7);
  EXPECT_EQ(player().score, 70);
  EXPECT_EQ(player().currentHpCount, 2);
  EXPECT_EQ(player().level(), level);
  EXPECT_EQ(pm->currentMissionLevel(), 1);
}

}  // namespace
