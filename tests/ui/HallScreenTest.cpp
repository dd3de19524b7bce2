/*
 * Checks the in-game HUD by sending the events that play would send and reading the texts,
 * pictures and visibility under HallView. The fixture starts a game at level 1 and gives both
 * timed props 60 seconds. Time moves only through Step and RunFor, so countdowns and animations
 * can be checked at exact moments. The event record is not cleared in these tests, so counts run
 * from the start of the game. Tests that need another starting level build their own game.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/AppEventType.h"
#include "defs/GameDefManager.h"
#include "defs/GameOption.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/PlayField.h"
#include "game/ResManager.h"
#include "ui/GameScreensTestSupport.h"
#include "ui/hall/HallView.h"

namespace {

using uitest::ScreensGame;

class HallScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Play();
    // The countdowns are told for props of a minute, the options' own default.
    auto options = game.Get<GameOption>();
    // Written before any test sends a notice, so each countdown starts from 60.
    options->bigPropDuration = 60;
    options->doublePropDuration = 60;
  }
  // Throws when the HUD is missing, so the test ends with a message instead of following a null
  // pointer.
  HallView& Hud() {
    auto* view = game.View<HallView>("HallView");
    if (!view) throw std::runtime_error("no HUD");
    return *view;
  }

  ScreensGame game;
};

TEST_F(HallScreenTest, TheHudOpensWithTheFieldAndIsDrawnOverIt) {
  ASSERT_TRUE(game.IsShown("GameView"));
  ASSERT_TRUE(game.IsShown("HallView"));
  // The later sibling is drawn on top, so the HUD needs the higher index.
  EXPECT_GT(game.Screen("HallView")->transform().GetSiblingIndex(),
            game.Screen("GameView")->transform().GetSiblingIndex());
  EXPECT_EQ(game.log.Count("[HallView] Init"), 1);

  game.Dispatch(AppEventType::BackToStartView);
  EXPECT_FALSE(game.IsShown("HallView"));
  game.OpenGame(1);
  EXPECT_TRUE(game.IsShown("HallView"));
  // Still one Init after leaving and coming back: the HUD is shown again, not set up a second
  // time.
  EXPECT_EQ(game.log.Count("[HallView] Init"), 1);
  // Wired once: one press of the bomb button is one use, however often the HUD opened.
  game.Play();
  game.Dispatch(AppEventType::ClearPropGetResponse);
  game.TapOn("HallView", "bombNotice/useBtn");
  EXPECT_EQ(game.Count(AppEventType::ClearPropUse), 1);
}

struct ProgressCase {
  int score;
  int goal;
  const char* exp;
  const char* evo;
};

class HallProgressTest : public HallScreenTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(HallProgressTest, ScoreAndMissionProgressFollowTheScore) {
  const ProgressCase& c = GetParam();
  // The game start has already filled in the goal from the group's definition, so the case's own
  // goal must be written after it and before the event that refreshes the texts.
  Hud().groupMaxScore = c.goal;
  game.player().GetCurrentPlayer().score = c.score;
  game.Dispatch(AppEventType::UISetScore);
  EXPECT_EQ(game.TextOf("HallView", "scoreText"), c.exp);
  EXPECT_EQ(game.TextOf("HallView", "rankText"), c.evo);
}

// The share is score over goal with two decimals: 1234 of 5000 is 0.2468, shown as 24.68%. The
// texts use the full-width colon, and an ordinary one would not match.
INSTANTIATE_TEST_SUITE_P(Texts, HallProgressTest,
                         ::testing::Values(ProgressCase{0, 16000, "Exp：0", "Evo：0.00%"},
                                           ProgressCase{1234, 5000, "Exp：1234", "Evo：24.68%"},
                                           ProgressCase{5000, 5000, "Exp：5000", "Evo：100.00%"},
                                           ProgressCase{1, 3, "Exp：1", "Evo：33.33%"}));

TEST_F(HallScreenTest, TheGameStartTakesTheMissionGoalAndShowsTheHitPointPlacesOfTheOption) {
  EXPECT_EQ(Hud().groupMaxScore, game.Get<GameDefManager>()->GetAlineGroupDef(1)->score);
  const int places = game.Get<GameOption>()->maxHpCount;
  engine::Transform& hp = game.Child("HallView", "hpPar").transform();
  ASSERT_EQ(hp.childCount(), HallView::kHpPlaces);
  // All places exist as children whatever the option says; only the first maxHpCount are switched
  // on.
  for (int i = 0; i < HallView::kHpPlaces; ++i) {
    EXPECT_EQ(hp.GetChild(i)->gameObject().activeSelf(), i < places) << i;
  }
}

TEST(HallCountdownFormatTest, WholeSecondsAsMinutesAndSeconds) {
  // Fractions are cut off, not rounded: 59.99 gives 00:59, and 307.9 becomes 307, which is 5 times
  // 60 plus 7. A value just below zero must show 00:00 without a minus sign.
  const std::pair<float, const char*> cases[] = {{60, "01:00"}, {59.99f, "00:59"}, {0.4f, "00:00"},
                                                 {0, "00:00"},  {307.9f, "05:07"}, {-0.5f, "00:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(HallView::FormatCountdown(seconds), text) << seconds;
}

struct CountdownCase {
  const char* label;
  AppEventType show;
  const char* notice;
  AppEventType finish;
};

class HallCountdownTest : public HallScreenTest, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(HallCountdownTest, CountsOnlyUnpausedTimeAndFinishesOnceAfterTheDuration) {
  const CountdownCase& c = GetParam();
  const std::string time = std::string(c.notice) + "/time";
  game.Dispatch(c.show);
  ASSERT_TRUE(game.Child("HallView", c.notice).activeSelf());
  // The text trails the clock by one step: the first step still shows the full 60, the second
  // shows 59.9 cut to 00:59.
  game.engine().Step(0.1f);
  EXPECT_EQ(game.TextOf("HallView", time), "01:00");
  game.engine().Step(0.1f);
  EXPECT_EQ(game.TextOf("HallView", time), "00:59");

  game.Dispatch(AppEventType::GamePause);
  // Longer than the whole countdown, so it would have finished here if paused time counted.
  game.RunFor(100);
  EXPECT_EQ(game.TextOf("HallView", time), "00:59");
  EXPECT_FALSE(game.Saw(c.finish));
  game.Dispatch(AppEventType::GamePauseOver);

  // 0.2 s of the 60 went by before the pause.
  game.RunFor(59.7f);
  // 59.9 s are used up now. The remaining 0.1 s already reads 00:00, yet the finish must wait
  // until it has really passed.
  EXPECT_EQ(game.TextOf("HallView", time), "00:00");
  EXPECT_FALSE(game.Saw(c.finish));
  game.RunFor(0.3f);
  EXPECT_EQ(game.Count(c.finish), 1);
  EXPECT_FALSE(game.Child("HallView", c.notice).activeSelf());
  game.RunFor(5);
  EXPECT_EQ(game.Count(c.finish), 1);
}

INSTANTIATE_TEST_SUITE_P(Props, HallCountdownTest,
                         ::testing::Values(CountdownCase{"double", AppEventType::UIShowDoubleExpNotice, "doubleNotice",
                                                         AppEventType::DoubleExpPropEffectFinish},
                                           CountdownCase{"big", AppEventType::UIShowBigNotice, "bigNotice",
                                                         AppEventType::BigPropEffectFinish}),
                         [](const auto& test) { return std::string(test.param.label); });

TEST_F(HallScreenTest, ASecondPickupRestartsTheCountdownAndARevivedGameEndsIt) {
  game.Dispatch(AppEventType::UIShowBigNotice);
  game.RunFor(30);
  // The second pickup replaces the time left and does not add to it; adding 60 to the 30 left
  // would read about 01:30.
  game.Dispatch(AppEventType::UIShowBigNotice);
  game.engine().Step(0.1f);
  EXPECT_EQ(game.TextOf("HallView", "bigNotice/time"), "01:00");

  // The revive comes after the pause of the last hit point.
  game.Dispatch(AppEventType::GamePause);
  game.Dispatch(AppEventType::GameReview);
  EXPECT_FALSE(game.Child("HallView", "bigNotice").activeSelf());
  EXPECT_EQ(game.Count(AppEventType::BigPropEffectFinish), 1) << "the avatar returns to its own size";
  // Longer than a full countdown, so one that the revive had failed to stop would send a second
  // finish.
  game.RunFor(70);
  EXPECT_EQ(game.Count(AppEventType::BigPropEffectFinish), 1);
}

// A revive resumes the game, so a prop eaten after it counts down and ends on time.
TEST_F(HallScreenTest, PropsEatenAfterARevivedGameCountDown) {
  game.Dispatch(AppEventType::GamePause);
  game.Dispatch(AppEventType::GameReview);
  game.Dispatch(AppEventType::UIShowDoubleExpNotice);
  game.RunFor(2);
  // After 20 steps of 0.1 s the text, one step behind, stands for 58.1 s and is cut to 00:58.
  EXPECT_EQ(game.TextOf("HallView", "doubleNotice/time"), "00:58");
  game.RunFor(58.5f);
  EXPECT_EQ(game.Count(AppEventType::DoubleExpPropEffectFinish), 1);
  EXPECT_FALSE(game.Child("HallView", "doubleNotice").activeSelf());
}

TEST_F(HallScreenTest, BombsAreCountedShownAndUsedThroughTheButton) {
  engine::GameObject& stock = game.Child("HallView", "bombNotice");
  EXPECT_FALSE(stock.activeSelf());
  for (int i = 0; i < 3; ++i) game.Dispatch(AppEventType::ClearPropGetResponse);
  ASSERT_TRUE(stock.activeSelf());
  EXPECT_EQ(game.TextOf("HallView", "bombNotice/remainCount"), "x3");

  // The last use hides the notice, so the text of the third row is not compared.
  const std::pair<const char*, bool> afterEachUse[] = {{"x2", true}, {"x1", true}, {"x1", false}};
  int uses = 0;
  for (const auto& [text, shown] : afterEachUse) {
    game.TapOn("HallView", "bombNotice/useBtn");
    ++uses;
    EXPECT_EQ(game.Count(AppEventType::ClearPropUse), uses);
    EXPECT_EQ(stock.activeSelf(), shown) << uses;
    if (shown) {
      EXPECT_EQ(game.TextOf("HallView", "bombNotice/remainCount"), text);
    }
  }

  game.Dispatch(AppEventType::ClearPropGetResponse);
  game.Dispatch(AppEventType::GameOver);
  EXPECT_FALSE(stock.activeSelf());
  // The count itself must go back to zero, not just the notice, or the next game would begin with
  // leftover bombs.
  EXPECT_EQ(Hud().bombPropCount, 0);
}

TEST_F(HallScreenTest, TheComboPopsAndSettlesAndHides) {
  game.Dispatch(AppEventType::ShowComobEffect, int32_t{4});
  ASSERT_TRUE(game.Child("HallView", "comboGroup").activeSelf());
  EXPECT_EQ(game.TextOf("HallView", "comboGroup/comobText"), "x4");
  engine::Transform& count = game.Child("HallView", "comboGroup/comobText").transform();
  // Read before any step, so the small starting scale must be set by the event itself.
  EXPECT_FLOAT_EQ(count.localScale().x, 0.2f);
  // Steps of 0.05 s let the sample land near the peak at 0.15 s; the default step of 0.1 s would
  // pass over it.
  game.RunFor(0.15f, 0.05f);
  EXPECT_NEAR(count.localScale().x, 1.2f, 0.02f);
  game.RunFor(0.2f, 0.05f);
  EXPECT_FLOAT_EQ(count.localScale().x, 1.0f);

  game.Dispatch(AppEventType::HideComobEffect);
  EXPECT_FALSE(game.Child("HallView", "comboGroup").activeSelf());
}

TEST_F(HallScreenTest, TheWaveBannerSlidesInHoldsAndLeaves) {
  engine::GameObject& banner = game.Child("HallView", "waveNotice");
  EXPECT_FALSE(banner.activeSelf());
  game.Dispatch(AppEventType::UIShowAlienWaveNotice);
  EXPECT_TRUE(banner.activeSelf());
  EXPECT_FLOAT_EQ(banner.transform().localPosition().x, 800);
  // It rests over the play field, under the HUD's panel, not over the level badges.
  const float halfHeight = banner.GetComponent<engine::RectTransform>()->rect().height / 2;
  // The banner's upper edge is its middle plus half its height.
  EXPECT_LE(banner.transform().localPosition().y + halfHeight, PlayField::kTop);
  // The banner's timeline from here: at its place by 0.6 s, still there at 1.4 s, and gone to the
  // left by 2.4 s.
  game.RunFor(0.6f);
  EXPECT_FLOAT_EQ(banner.transform().localPosition().x, 0);
  game.RunFor(0.8f);
  EXPECT_FLOAT_EQ(banner.transform().localPosition().x, 0);
  game.RunFor(1);
  EXPECT_FLOAT_EQ(banner.transform().localPosition().x, -800);
  EXPECT_FALSE(banner.activeSelf()) << "off the screen it rests until the next wave";
}

TEST(HallLevelTest, AtTheTopLevelTheNextPictureRepeatsItWhileTheBadgeAsksForTheLevelBeyond) {
  ScreensGame game;
  game.Play(15);
  auto res = game.Get<ResManager>();
  auto image = [&](const std::string& path) { return game.Child("HallView", path).GetComponent<engine::Image>(); };
  EXPECT_EQ(image("currentLevel/alienSprite")->sprite(), res->GetAlienSprite(1, 15));
  EXPECT_EQ(image("targetLevel/alienSprite")->sprite(), res->GetAlienSprite(1, 15));
  EXPECT_EQ(image("currentLevel/levelSprite")->sprite(), res->GetLevelSprite(15));
  // Alien pictures stop at level 15 but level badges do not, so the target pairs alien 15 with
  // badge 16.
  EXPECT_EQ(image("targetLevel/levelSprite")->sprite(), res->GetLevelSprite(16));
}

TEST(HallLevelTest, ALevelUpMovesBothPicturesOn) {
  ScreensGame game;
  game.Play(3);
  auto res = game.Get<ResManager>();
  // The event carries no level, so the player must already have the new one when it is sent.
  game.player().SetAvatarAlienLevel(4);
  game.Dispatch(AppEventType::UserLevelUp);
  auto image = [&](const std::string& path) { return game.Child("HallView", path).GetComponent<engine::Image>(); };
  EXPECT_EQ(image("currentLevel/alienSprite")->sprite(), res->GetAlienSprite(1, 4));
  EXPECT_EQ(image("targetLevel/alienSprite")->sprite(), res->GetAlienSprite(1, 5));
  EXPECT_EQ(image("targetLevel/levelSprite")->sprite(), res->GetLevelSprite(5));
}

TEST_F(HallScreenTest, TheExperienceBarFillsTowardsTheTarget) {
  Player& player = game.player().GetCurrentPlayer();
  auto* bar = game.Child("HallView", "expBar/fill").GetComponent<engine::Image>();
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
  // A target of zero would leave the expected share below undefined.
  ASSERT_GT(player.targetExp(), 0);
  player.currentExp = player.targetExp() / 2;
  game.Dispatch(AppEventType::UISetExp);
  game.RunFor(0.6f);
  // The share is worked out from the stored values instead of being written as 0.5, because
  // halving an odd whole number rounds down: 5 gives 2, a share of 0.4.
  EXPECT_NEAR(bar->fillAmount(), static_cast<float>(player.currentExp) / static_cast<float>(player.targetExp()), 1e-4f);
}

}  // namespace
