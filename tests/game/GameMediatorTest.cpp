// The field's mediator on the real start-up: zoom, the screen-clearing bomb, the damage effect.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "defs/GameDefManager.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/AlienView.h"
#include "game/AlienViewCreater.h"
#include "game/GameMediator.h"
#include "game/GameView.h"
#include "player/PlayerManager.h"
#include "support/TestGame.h"

namespace {

// The tests use StartQuiet where they need to control what is on the field, and the plain
// StartGame where regular spawning or the zoom at the start is part of what they check.
class GameMediatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The switch is static and shared by the whole test program, which is why TearDown turns it on
    // again.
    engine::Log::SetStderrEnabled(false);
    game.OpenGame(1);
  }
  void TearDown() override { engine::Log::SetStderrEnabled(true); }

  // A started game on a field that only holds what the test puts there.
  void StartQuiet(int32_t level) {
    game.StartGame(level);
    // The spawner is paused by a direct call, not by a GamePause event, so new aliens stop coming
    // while the rest of the game goes on running.
    game.Get<AlienViewCreater>()->OnGamePause();
    view()->ClearActiveAlien();
    // The frame lets the removal of the cleared aliens finish. The record is emptied after it, so
    // that a test's event counts begin at zero.
    game.Step();
    game.ClearRecord();
  }
  GameView* view() { return game.gameView(); }
  PlayerManager& pm() { return *game.Get<PlayerManager>(); }
  // Goes through the real spawner, which still creates on request while its own spawning is
  // paused. The view belongs to the scene, so the pointer must not be used once the alien has been
  // destroyed.
  AlienView* Put(int32_t level) { return game.Get<AlienViewCreater>()->CreateAnimalView(level, view()->alienPar); }
  const AlienDef& Def(int32_t level) {
    _defs.push_back(*game.Get<GameDefManager>()->GetAlien(level, 1));
    return _defs.back();
  }
  // Pausing an object's tweens reports how many there were, which serves as the count. Play
  // follows at once, so the tweens carry on as if nobody had looked.
  int TweensOn(engine::Transform* target) {
    engine::TweenManager& tweens = game.engine().tweens();
    const int n = tweens.Pause(target->gameObject().handle());
    tweens.Play(target->gameObject().handle());
    return n;
  }

  TestGame game;

 private:
  std::vector<AlienDef> _defs;
};

TEST_F(GameMediatorTest, LevelSetZoomsAtOnceAndLevelUpTweensOnlyWhenTheRatioChanges) {
  auto defs = game.Get<GameDefManager>();
  game.StartGame(5);
  engine::Transform* field = view()->alienPar;
  EXPECT_FLOAT_EQ(field->localScale().x, defs->GetLevelScaleRatio(5, 1));
  // The scale already has its final value and no tween is under way, so starting at a level sets
  // the zoom directly.
  EXPECT_EQ(TweensOn(field), 0);

  struct Case {
    int32_t level;
  };
  for (const Case c : {Case{6}, Case{9}, Case{10}, Case{13}}) {
    const float before = field->localScale().x;
    const float ratio = defs->GetLevelScaleRatio(c.level, 1);
    // Setting the level changes the player's data. It is the UserLevelUp event after it that makes
    // the field zoom.
    pm().SetAvatarAlienLevel(c.level);
    game.Dispatch(AppEventType::UserLevelUp);
    // The exact comparison is meant: two levels with the same ratio in the tables must not start a
    // tween that goes nowhere.
    EXPECT_EQ(TweensOn(field), before == ratio ? 0 : 1) << c.level;
    // Longer than the zoom takes. The tween has to be over before the next case, or it would be
    // counted there as well.
    game.StepSeconds(1.1f);
    EXPECT_NEAR(field->localScale().x, ratio, 1e-4) << c.level;
  }
}

TEST_F(GameMediatorTest, BombThatRaisesTheLevelTwiceCountsEachAlienOnce) {
  StartQuiet(1);
  // A multiplier large enough that each of these alone fills the bar of levels 1 and 2,
  // whatever the content's experience curve.
  const int32_t target3 = game.Get<GameDefManager>()->GetAlien(3, 1)->targetExp;
  // A division rounded up, giving the smallest multiplier that reaches the target. With a target
  // of 250 and 100 per alien, for example, (250 + 99) / 100 is 3, and 3 times 100 covers 250.
  pm().expMulit = (target3 + Def(15).eatExp - 1) / Def(15).eatExp;
  pm().player.currentExp = pm().player.targetExp() - 1;
  const int32_t scoreBefore = pm().player.score;
  ASSERT_GE(Def(15).eatExp * pm().expMulit, target3);
  AlienView* first = Put(15);
  AlienView* second = Put(15);

  game.Dispatch(AppEventType::ClearPropUse);

  // Each alien fills one bar, so two of them lead from level 1 to 3. What an alien gives beyond
  // the full bar is not carried over, hence no experience is left.
  EXPECT_EQ(pm().player.level(), 3);
  EXPECT_EQ(pm().player.currentExp, 0);
  EXPECT_EQ(pm().player.score, scoreBefore + 2 * Def(15).eatScore * pm().expMulit);
  // Compare the empty bomb below, which sends one score and one experience refresh: two aliens add
  // two score events. The level rose twice, but the experience and the level-up are reported once,
  // at the end.
  EXPECT_EQ(game.Names({AppEventType::UISetScore, AppEventType::UISetExp, AppEventType::UserLevelUp}),
            (std::vector<std::string>{"UISetScore", "UISetScore", "UISetScore", "UISetExp", "UserLevelUp"}));
  // Cleared aliens leave the field at once and are gone within a second.
  EXPECT_FALSE(first->gameObject().activeSelf());
  EXPECT_TRUE(view()->GetCurrentAlien().empty());
  // The handles are taken while the aliens still exist. After the wait the raw pointers must not
  // be touched, whereas a handle can still be asked whether its object is there.
  const engine::ObjectHandle handles[] = {first->gameObject().handle(), second->gameObject().handle()};
  game.StepSeconds(1.1f);
  for (auto h : handles) EXPECT_FALSE(h.IsValid());
  // Aliens removed by the bomb do not count towards a combo.
  EXPECT_FALSE(game.Saw(AppEventType::ComobCheck));
}

TEST_F(GameMediatorTest, BombAtTheTopLevelGainsTheScoreAsExperience) {
  StartQuiet(15);
  pm().player.currentExp = 0;
  const int32_t scoreBefore = pm().player.score;
  Put(3);
  Put(5);

  game.Dispatch(AppEventType::ClearPropUse);

  // At level 15 the experience grows by eatScore, not by eatExp as on the levels below.
  const int32_t gained = Def(3).eatScore + Def(5).eatScore;
  EXPECT_EQ(pm().player.score, scoreBefore + gained);
  EXPECT_EQ(pm().player.currentExp, gained);
  EXPECT_EQ(pm().player.level(), 15);
  EXPECT_EQ(game.Count(AppEventType::UserLevelUp), 0);
  EXPECT_EQ(game.Count(AppEventType::GameOverViewOpen), 0);
}

TEST_F(GameMediatorTest, BombThatReachesTheGoalCompletesTheMission) {
  StartQuiet(15);
  const int32_t mission = pm().currentMissionLevel();
  // Leaves the player short by exactly one level 1 alien's score, so the bomb lands on the target
  // and not beyond it. Reaching the number is enough to complete the mission.
  pm().player.currentExp = pm().player.targetExp() - Def(1).eatScore;
  Put(1);

  game.Dispatch(AppEventType::ClearPropUse);

  // UserLevelUp is in the filter although it must not occur: left out, a wrong level-up would go
  // unnoticed. The pause has to come before the screen opens.
  EXPECT_EQ(game.Names({AppEventType::GamePause, AppEventType::GameOverViewOpen, AppEventType::UserLevelUp}),
            (std::vector<std::string>{"GamePause", "GameOverViewOpen"}));
  for (const auto& d : game.record()) {
    if (d.key == zub::EventKey(AppEventType::GameOverViewOpen)) {
      EXPECT_EQ(std::any_cast<bool>(d.data), true);
    }
  }
  EXPECT_EQ(pm().currentMissionLevel(), mission + 1);
  EXPECT_EQ(pm().player.currentExp, pm().player.targetExp());
}

TEST_F(GameMediatorTest, EmptyBombStillRefreshesTheScoreAndExperience) {
  StartQuiet(4);
  // A copy, not a reference, so it keeps the values from before the bomb.
  const Player before = pm().player;
  game.Dispatch(AppEventType::ClearPropUse);
  EXPECT_EQ(pm().player.score, before.score);
  EXPECT_EQ(pm().player.currentExp, before.currentExp);
  EXPECT_EQ(game.Names({AppEventType::UISetScore, AppEventType::UISetExp, AppEventType::UserLevelUp}),
            (std::vector<std::string>{"UISetScore", "UISetExp"}));
}

TEST_F(GameMediatorTest, HurtFlashesTheOverlayAndShakesTheFieldBackToRest) {
  StartQuiet(3);
  engine::GameObject& red = view()->redNotice->gameObject();
  game.Dispatch(AppEventType::PlayHurtEffect);
  EXPECT_TRUE(red.activeSelf());
  // The three waits add up to 0.1, 0.5 and 0.9 seconds. The shake is under way at the first and
  // over at the second, while the flash is still on. At the third the flash is gone as well.
  game.StepSeconds(0.1f);
  EXPECT_NE(view()->transform().localPosition(), engine::Vector3::zero());
  game.StepSeconds(0.4f);
  // Compared exactly: the shake must put the field back on its resting place, or small remainders
  // would add up hurt after hurt.
  EXPECT_EQ(view()->transform().localPosition(), engine::Vector3::zero());
  EXPECT_TRUE(red.activeSelf());
  game.StepSeconds(0.4f);
  EXPECT_FALSE(red.activeSelf());
}

// However the shake moves the field, the flash covers all of the canvas on every frame: no
// strip at an edge escapes it.
TEST_F(GameMediatorTest, TheShakingFlashNeverShowsItsEdge) {
  StartQuiet(3);
  auto* overlay = view()->redNotice->gameObject().GetComponent<engine::RectTransform>();
  ASSERT_NE(overlay, nullptr);
  const engine::Rect canvas = engine::Canvas::main()->screenRect();
  game.Dispatch(AppEventType::PlayHurtEffect);
  // Without this flag the test would also pass if the field never shook, since a resting overlay
  // covers the canvas anyway.
  bool moved = false;
  for (int frame = 0; frame < 15; ++frame) {
    game.Step();
    moved = moved || view()->transform().localPosition() != engine::Vector3::zero();
    engine::Vector2 corners[4];
    // Corner 0 is the lower left and corner 2 the upper right, so these two are enough to tell
    // whether the overlay reaches past all four edges.
    overlay->GetWorldCorners(corners);
    SCOPED_TRACE(frame);
    EXPECT_LE(corners[0].x, canvas.xMin());
    EXPECT_LE(corners[0].y, canvas.yMin());
    EXPECT_GE(corners[2].x, canvas.xMax());
    EXPECT_GE(corners[2].y, canvas.yMax());
  }
  EXPECT_TRUE(moved);
}

TEST_F(GameMediatorTest, PauseFreezesTheAliensAndResumeReleasesThem) {
  game.StartGame(2);
  game.StepSeconds(1.5f);
  ASSERT_FALSE(view()->GetCurrentAlien().empty());
  game.Dispatch(AppEventType::GamePause);
  std::vector<float> xs;
  for (AlienView* a : view()->GetCurrentAlien()) xs.push_back(a->transform().localPosition().x);
  game.StepSeconds(1);
  std::vector<float> still;
  for (AlienView* a : view()->GetCurrentAlien()) still.push_back(a->transform().localPosition().x);
  // An exact comparison of floats is right here, because a frozen alien is not moved at all.
  EXPECT_EQ(xs, still);
  game.Dispatch(AppEventType::GamePauseOver);
  game.StepSeconds(0.5f);
  std::vector<float> moved;
  for (AlienView* a : view()->GetCurrentAlien()) moved.push_back(a->transform().localPosition().x);
  // Has to hold before the next check means anything: an alien that came or went would make the
  // two lists differ even if none had moved.
  ASSERT_EQ(moved.size(), xs.size());
  EXPECT_NE(moved, xs);
}

}  // namespace
