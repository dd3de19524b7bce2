/*
 * Plays a game until the avatar has no hit points and checks the revive screen that follows: its
 * countdown, its two choices, the picture of the avatar and the title. The fixture starts play at
 * level 3 and each test empties the hit points by event, which opens the screen. From there a test
 * lets time run into the game over screen, taps the rewarded revive to carry on with the same
 * game, or taps the refusal.
 */
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <string>

#include "core/AppEventType.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/AlienView.h"
#include "game/SkeletonAnimation.h"
#include "ui/GameScreensTestSupport.h"
#include "ui/fail/GameFailView.h"

namespace {

using uitest::ScreensGame;

// The filter for the recorded events; what a test dispatches outside this list does not show in
// its comparison.
const std::vector<zub::EventKey> kReviveEvents = {AppEventType::UISetHp, AppEventType::SetAvatarInivincible,
                                                  AppEventType::GameReview, AppEventType::GameOverViewOpen, "BtnClick"};

class ReviveScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { game.Play(3); }
  // What the avatar's last hit does.
  void LoseAllHitPoints() {
    // The event carries a change, not a new value, so the negated current count brings it to zero:
    // with 3 points left it sends -3.
    game.Dispatch(AppEventType::UserUpdateHp, -game.player().GetCurrentPlayer().currentHpCount);
    // One short frame opens the screen while the countdown has hardly moved, so the text still
    // reads 8.
    game.engine().Step(0.05f);
  }
  std::string Seconds() { return game.TextOf("GameFailView", "remainTimeText"); }

  ScreensGame game;
};

TEST_F(ReviveScreenTest, LeftAloneItCountsDownFromEightAndDeclinesByItself) {
  LoseAllHitPoints();
  ASSERT_TRUE(game.IsShown("GameFailView"));
  EXPECT_EQ(Seconds(), "8");
  auto* circle = game.Child("GameFailView", "circle").GetComponent<engine::Image>();
  game.RunFor(0.5f, 0.05f);
  // The circle follows the current second, not the whole countdown: half a second out of eight
  // would leave it near 0.06 or 0.94, not 0.5.
  EXPECT_NEAR(circle->fillAmount(), 0.5f, 0.1f);

  std::vector<std::string> shown;
  // Ninety steps of 0.1 make 9 seconds, enough for the countdown of 8 and still an end to the loop
  // if the screen never closed.
  for (int i = 0; i < 90 && game.IsShown("GameFailView"); ++i) {
    game.engine().Step(0.1f);
    // Records a number once when it changes, so about ten frames reading 7 add a single entry.
    if (shown.empty() || shown.back() != Seconds()) shown.push_back(Seconds());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"8", "7", "6", "5", "4", "3", "2", "1", "0"}));
  EXPECT_FALSE(game.IsShown("GameFailView"));
  // Running out takes the same way as a refusal by hand, with BtnClick among the events although
  // nothing was tapped.
  EXPECT_EQ(game.Seen(kReviveEvents), (std::vector<std::string>{"UISetHp", "GameOverViewOpen", "BtnClick"}));
  ASSERT_TRUE(game.IsShown("GameOverView"));
  EXPECT_TRUE(game.Child("GameOverView", "panel/defaultTitle").activeSelf());
  EXPECT_FALSE(game.Child("GameOverView", "panel/evotitle").activeSelf());
}

TEST_F(ReviveScreenTest, TheCountdownHoldsWhileTheGameIsInTheBackground) {
  LoseAllHitPoints();
  // The extra 0.05 keeps the reading off the moment the number changes, so 6 is stable before the
  // focus goes.
  game.RunFor(2.05f);
  ASSERT_EQ(Seconds(), "6");
  engine::Input::InjectFocus(false);
  game.Step();
  // Far longer than the 6 seconds left; a countdown running in the background would have declined
  // by now.
  game.RunFor(20);
  EXPECT_EQ(Seconds(), "6");
  engine::Input::InjectFocus(true);
  game.RunFor(1.05f);
  EXPECT_EQ(Seconds(), "5");
  EXPECT_TRUE(game.IsShown("GameFailView"));
  EXPECT_FALSE(game.IsShown("GamePauseView")) << "a game already stopped needs no pause screen";
}

TEST_F(ReviveScreenTest, TheRewardedReviveResumesTheSameGameWithTheOptionsHitPoints) {
  LoseAllHitPoints();
  game.RunFor(2);
  // Drops the events of the death itself, so the list below holds what the tap caused.
  game.ClearRecord();
  game.TapOn("GameFailView", "adReviewBtn");

  EXPECT_EQ(game.Seen(kReviveEvents),
            (std::vector<std::string>{"UISetHp", "SetAvatarInivincible", "GameReview", "BtnClick"}));
  EXPECT_EQ(game.player().GetCurrentPlayer().currentHpCount, game.Get<GameOption>()->maxHpCount);
  EXPECT_EQ(game.player().GetCurrentPlayer().level(), 3);
  EXPECT_FALSE(game.IsShown("GameFailView"));
  EXPECT_EQ(game.log.Count("[GameFailMediator] AdReview StartReceive"), 1);
  // Longer than the whole countdown, which shows that the closed screen no longer declines by
  // itself.
  game.RunFor(10);
  EXPECT_FALSE(game.Saw(AppEventType::GameOverViewOpen));
}

// Does without the fixture because the recording ads have to be in place before play starts, and
// SetUp already plays.
TEST(ReviveHeldTest, AnUngrantedVideoHoldsTheCountdownAndLeavesBothChoices) {
  ScreensGame game;
  auto ads = game.UseRecordingAds();
  game.Play(2);
  game.Dispatch(AppEventType::UserUpdateHp, -game.player().GetCurrentPlayer().currentHpCount);
  game.RunFor(2.5f);
  const std::string held = game.TextOf("GameFailView", "remainTimeText");
  EXPECT_EQ(held, "6");

  game.TapOn("GameFailView", "adReviewBtn");
  EXPECT_EQ(ads->rewarded, (std::vector<EventSource>{EventSource::Restart}));
  // The request was noted but no reward came, so the screen must neither revive nor run out during
  // these 20 seconds.
  game.RunFor(20);
  EXPECT_TRUE(game.IsShown("GameFailView"));
  EXPECT_EQ(game.TextOf("GameFailView", "remainTimeText"), held);
  EXPECT_FALSE(game.Saw(AppEventType::GameOverViewOpen));

  game.TapOn("GameFailView", "refuseBtn");
  EXPECT_FALSE(game.IsShown("GameFailView"));
  ASSERT_EQ(game.Count(AppEventType::GameOverViewOpen), 1);
  EXPECT_TRUE(game.IsShown("GameOverView"));
}

TEST_F(ReviveScreenTest, TheAvatarStandsBehindGreyAndFrozenAndIsReplacedOnEachOpening) {
  auto aliensOn = [](engine::Transform& screen) {
    int aliens = 0;
    for (int i = 0; i < screen.childCount(); ++i) {
      engine::GameObject& child = screen.GetChild(i)->gameObject();
      // An object marked for destruction can still hang under its parent, so it is left out of the
      // count.
      aliens += child.GetComponent<AlienView>() && !child.IsDestroying() ? 1 : 0;
    }
    return aliens;
  };
  for (int opening = 0; opening < 2; ++opening) {
    LoseAllHitPoints();
    engine::Transform& screen = game.Screen("GameFailView")->transform();
    // The first child is drawn before its siblings, which puts the picture behind the rest of the
    // screen.
    engine::GameObject& first = screen.GetChild(0)->gameObject();
    auto* alien = first.GetComponent<AlienView>();
    ASSERT_NE(alien, nullptr) << opening;
    EXPECT_EQ(aliensOn(screen), 1) << opening;
    EXPECT_FALSE(alien->enabled());
    EXPECT_FALSE(first.transform().GetChild(0)->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(first.transform().localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(first.transform().localPosition().y, -100);
    auto* skeleton = first.GetComponentInChildren<SkeletonAnimation>(true);
    ASSERT_NE(skeleton, nullptr);
    EXPECT_TRUE(skeleton->isFrozen());
    EXPECT_FLOAT_EQ(skeleton->color().r, 0.75f);
    EXPECT_EQ(skeleton->level(), 3);
    // Reviving closes the screen and refills the hit points. Without it the second round would
    // send a change of zero and have no new opening to look at.
    game.TapOn("GameFailView", "adReviewBtn");
    game.Step();
    // Closed, the screen lets go of the picture (and of its mission's rig).
    EXPECT_EQ(aliensOn(screen), 0) << opening;
  }
}

TEST_F(ReviveScreenTest, TheTitleIsThePictureOfTheCurrentLanguage) {
  for (const char* language : {"en", "thai", "rus"}) {
    game.player().ChangeLanguage(language);
    LoseAllHitPoints();
    // Compares with the sprite loaded by the language's own path, so a title left over from the
    // previous language fails.
    EXPECT_EQ(game.Child("GameFailView", "title").GetComponent<engine::Image>()->sprite(),
              engine::Resources::LoadSprite(std::string("UI/FailText/") + language))
        << language;
    game.TapOn("GameFailView", "adReviewBtn");
  }
}

}  // namespace
