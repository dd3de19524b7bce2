// The spawner: spawn points, placement of group members at any zoom, and the wave's timing.

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "defs/GameOption.h"
#include "engine/log/Log.h"
#include "engine/platform/Random.h"
#include "game/AlienCreatePosManager.h"
#include "game/AlienView.h"
#include "game/AlienViewCreater.h"
#include "game/GameView.h"
#include "game/MouseActionController.h"
#include "game/PlayField.h"
#include "support/TestGame.h"

namespace {

// Two columns just outside the field, every row inside the play field: none under the HUD's
// panel, none under the bomb row.
TEST(AlienCreatePosManagerTest, TwoColumnsOutsideTheFieldWithEveryRowInThePlayField) {
  AlienCreatePosManager pos;
  pos.Init();
  EXPECT_EQ(pos.alienMoveLength, 900);
  // The points are stored column by column, 11 rows on the left and then 11 on the right. An index
  // below 11 is therefore a left point, and index 11 is the lowest right one.
  ASSERT_EQ(pos.createPos.size(), 22u);
  const size_t rows = pos.createPos.size() / 2;
  for (size_t i = 0; i < pos.createPos.size(); ++i) {
    const engine::Vector2 p = pos.createPos[i];
    SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
    EXPECT_EQ(p.x, i < rows ? -450 : 450);
    EXPECT_GT(p.y, PlayField::kBottom);
    EXPECT_LT(p.y, PlayField::kTop);
    // The lowest row of each column is skipped, because the point stored before it is either
    // absent or the top of the other column.
    if (i % rows > 0) {
      EXPECT_FLOAT_EQ(p.y - pos.createPos[i - 1].y, 75);
    }
  }
  // Rows are 75 apart and the first lies half a row, 37.5, above the bottom edge.
  EXPECT_EQ(pos.createPos.front(), engine::Vector2(-450, PlayField::kBottom + 37.5f));
  EXPECT_EQ(pos.GM_GetAppointPos(static_cast<int>(rows)), engine::Vector2(450, PlayField::kBottom + 37.5f));
}

TEST(AlienCreatePosManagerTest, GroupsAreDistinctAndClampedToThePoints) {
  AlienCreatePosManager pos;
  pos.Init();
  // A fixed seed makes the random choice the same in each run.
  engine::Random::Seed(3);
  // Only 22 distinct points exist, so asking for 40 yields 22 and not repeated points. Asking for
  // 0 gives an empty group.
  for (const auto& [asked, expected] : {std::pair{0, 0}, std::pair{5, 5}, std::pair{22, 22}, std::pair{40, 22}}) {
    const auto points = pos.GetPosGroups(asked);
    std::set<std::pair<float, float>> distinct;
    for (auto p : points) distinct.insert({p.x, p.y});
    EXPECT_EQ(points.size(), static_cast<size_t>(expected)) << asked;
    EXPECT_EQ(distinct.size(), points.size()) << asked;
  }
}

class AlienViewCreaterTest : public ::testing::Test {
 protected:
  // The game is opened but not started here, so each test can still change wave limits before its
  // own StartGame.
  void SetUp() override {
    engine::Log::SetStderrEnabled(false);
    game.OpenGame(1);
    spawner = game.Get<AlienViewCreater>();
    // Nobody touches the screen here; the idle pause would cut every wave short.
    game.Get<MouseActionController>()->NotMoveCheckLimit = 1e6f;
  }
  void TearDown() override { engine::Log::SetStderrEnabled(true); }

  int AliensOnField() { return static_cast<int>(game.gameView()->GetCurrentAlien().size()); }

  TestGame game;
  std::shared_ptr<AlienViewCreater> spawner;
};

TEST_F(AlienViewCreaterTest, MembersLineUpBehindTheFirstAndTravelAcrossAtAnyZoom) {
  game.StartGame(1);
  spawner->OnGamePause();
  engine::Transform* field = game.gameView()->alienPar;
  struct Case {
    float zoom;
    engine::Vector2 point;
    int posIndex;
    float minX, maxX;  // start x before the zoom division
    bool mirrorTarget;
  };
  // Members 1 to 3 start 80 to 119 units per index behind the point, away from the field: index 3
  // on the right begins 240 to 357 beyond 450, and index 2 on the left 160 to 238 beyond -450.
  // Indices 0 and 4 start exactly on the point.
  const Case cases[] = {
      {0.5f, {450, 100}, 0, 450, 450, false},
      {1, {450, 100}, 3, 450 + 240, 450 + 357, false},
      {1, {-450, -17}, 1, -450 - 119, -450 - 80, false},
      {0.8f, {450, 100}, 4, 450, 450, true},
      {1, {-450, 250}, 2, -450 - 238, -450 - 160, false},
  };
  for (const Case& c : cases) {
    field->SetLocalScale(c.zoom);
    spawner->CreateAlienView(3, field, c.point, c.posIndex);
    // The new alien is taken to be the last child of the field, so it must be fetched before
    // anything else is added there.
    AlienView* alien = field->GetChild(field->childCount() - 1)->gameObject().GetComponent<AlienView>();
    ASSERT_NE(alien, nullptr);
    const engine::Vector3 local = alien->transform().localPosition();
    // Local positions are divided by the zoom, so multiplying by it gives back the distance on the
    // unscaled field.
    EXPECT_GE(local.x * c.zoom, c.minX - 1e-3) << c.posIndex;
    EXPECT_LE(local.x * c.zoom, c.maxX + 1e-3) << c.posIndex;
    EXPECT_NEAR(local.y, c.point.y / c.zoom, 1e-3) << c.posIndex;
    // An alien travels 900 units divided by the zoom towards the other side. At zoom 0.5 the first
    // case starts at local x 900 and heads for -900. A member that starts 240 behind also stops
    // 240 short of the leader's target.
    const float expectedTarget = c.mirrorTarget ? -local.x : local.x + (local.x < 0 ? 900 : -900) / c.zoom;
    EXPECT_NEAR(alien->targetXpos, expectedTarget, 1e-3) << c.posIndex;
  }
}

TEST_F(AlienViewCreaterTest, AnEmptyWaveWarnsWaitsEightSecondsAndRestartsTheTimer) {
  // With a limit of 0 the wave releases nothing, which leaves its timing alone to be tested.
  game.Get<GameOption>()->alienWaveMaxCreateCount = 0;
  spawner->alienWaveTimeLimit = 2;
  game.StartGame(1);
  game.StepSeconds(2.1f);
  ASSERT_TRUE(spawner->isAlienWaveActive);
  EXPECT_EQ(game.Count(AppEventType::UIShowAlienWaveNotice), 1);
  const int before = AliensOnField();

  // The wave began about 0.1 seconds ago, so this step ends at about 7.9 seconds, just before the
  // eight are over, and the next one at about 8.2.
  game.StepSeconds(7.8f);
  EXPECT_TRUE(spawner->isAlienWaveActive);
  // The count may fall, because aliens already on the field can still leave it, but it must not
  // rise.
  EXPECT_LE(AliensOnField(), before);  // no regular spawns while the wave runs
  game.StepSeconds(0.3f);
  EXPECT_FALSE(spawner->isAlienWaveActive);
  // Restarted at the end and running down again since.
  EXPECT_LE(spawner->alienWaveNextCreateTime, 2);
  // The timer restarted from 2 about 0.2 seconds ago and should stand near 1.8.
  EXPECT_GT(spawner->alienWaveNextCreateTime, 1.7f);
}

TEST_F(AlienViewCreaterTest, AWaveStartedWhilePausedEndsAfterItsWarningWithoutAliens) {
  spawner->alienWaveTimeLimit = 1.5f;
  game.StartGame(1);
  game.StepSeconds(1.6f);
  ASSERT_TRUE(spawner->isAlienWaveActive);
  game.Dispatch(AppEventType::GamePause);
  // Regular spawns began before the wave, so those aliens are removed to let the later count show
  // only what the wave adds.
  game.gameView()->ClearActiveAlien();

  game.StepSeconds(3.1f);
  // The running wave still comes to its end during the pause, about 3.2 seconds after it began,
  // whereas the countdown to the next one stays at its full 1.5.
  EXPECT_FALSE(spawner->isAlienWaveActive);
  EXPECT_EQ(AliensOnField(), 0);
  EXPECT_FLOAT_EQ(spawner->alienWaveNextCreateTime, 1.5f);
  // The wave timer holds while the game is paused.
  game.StepSeconds(2);
  EXPECT_FLOAT_EQ(spawner->alienWaveNextCreateTime, 1.5f);
  EXPECT_EQ(game.Count(AppEventType::UIShowAlienWaveNotice), 1);
}

TEST_F(AlienViewCreaterTest, AWaveReleasesAtLeastItsCountInWholeGroups) {
  game.Get<GameOption>()->alienWaveMaxCreateCount = 6;
  spawner->alienWaveTimeLimit = 1.5f;
  game.StartGame(1);
  game.StepSeconds(1.6f);
  ASSERT_TRUE(spawner->isAlienWaveActive);
  game.gameView()->ClearActiveAlien();
  game.Step();
  game.StepSeconds(4);
  // The last group is released whole even if it passes the limit, so the count can exceed 6.
  EXPECT_GE(AliensOnField(), 6);
}

TEST_F(AlienViewCreaterTest, RegularSpawnsBeginOneSecondAfterTheStart) {
  game.StartGame(1);
  // Checking at 0.9 and again at 1.1 seconds brackets the one-second delay without depending on
  // the exact frame of the first spawn.
  game.StepSeconds(0.9f);
  EXPECT_EQ(AliensOnField(), 0);
  game.StepSeconds(0.2f);
  EXPECT_GT(AliensOnField(), 0);
}

}  // namespace
