/*
 * Drives the pause screen inside a running game and checks when it shows interstitials, how a tap
 * ends it and what losing focus does. The tests start play, open the screen by its event or by
 * dropping focus, let time run, tap the title, then read the shown state, the dispatched events
 * and the recorded ad requests. The ad recorder is installed before play starts, so a request made
 * at the moment of opening is counted as well.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/AppEventType.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "ui/GameScreensTestSupport.h"
#include "ui/pause/GamePauseView.h"

namespace {

using uitest::ScreensGame;

struct PauseCase {
  const char* label;
  // Doubles as the number of interstitials expected the moment the screen opens: 0 for none, 1 for
  // one at once.
  int noActionInitAdState;
  float tapAfter;  // negative: never tapped
  // Total at the end of the case, the one shown at opening included: 1 at once plus 1 delayed
  // gives 2.
  int interstitials;
};

class PauseScreenTest : public ::testing::TestWithParam<PauseCase> {};

TEST_P(PauseScreenTest, ATapResumesAndTheInterstitialsFollowTheOptions) {
  const PauseCase& c = GetParam();
  ScreensGame game;
  auto ads = game.UseRecordingAds();
  game.Get<GameOption>()->noActionInitAdState = c.noActionInitAdState;
  game.Get<GameOption>()->insAdTimeLimit = 3;
  game.Play();
  game.ClearRecord();

  game.Dispatch(AppEventType::GamePauseViewOpen);
  ASSERT_TRUE(game.IsShown("GamePauseView"));
  EXPECT_EQ(ads->interstitials.size(), static_cast<size_t>(c.noActionInitAdState));
  // With or without the ad at once, the screen takes a tap as soon as it is open.
  engine::GameObject* pause = engine::GameObject::Find("Canvas/Root/GamePauseView");
  ASSERT_NE(pause, nullptr);
  ASSERT_NE(pause->GetComponent<engine::Button>(), nullptr);
  EXPECT_TRUE(pause->GetComponent<engine::Button>()->interactable());
  const float until = c.tapAfter < 0 ? 10 : c.tapAfter;
  // Stops just short of the 3 second limit set above, so the delayed ad must still be outstanding.
  // A tap at 1 second ends this wait early.
  game.RunFor(std::min(until, 2.9f));
  EXPECT_EQ(ads->interstitials.size(), static_cast<size_t>(c.noActionInitAdState));
  if (until > 2.9f) game.RunFor(until - 2.9f);

  if (c.tapAfter >= 0) {
    game.TapOn("GamePauseView", "title");
    EXPECT_FALSE(game.IsShown("GamePauseView"));
    EXPECT_EQ(game.Count(AppEventType::GamePauseOver), 1);
    // Runs on past the limit after the tap: 1 + 5 = 6 seconds, so a delayed ad that survived
    // closing would show up in the count.
    game.RunFor(5);
  }
  EXPECT_EQ(ads->interstitials.size(), static_cast<size_t>(c.interstitials));
  for (EventSource source : ads->interstitials) EXPECT_EQ(source, EventSource::GamePause);
}

INSTANTIATE_TEST_SUITE_P(Options, PauseScreenTest,
                         ::testing::Values(PauseCase{"leftOpen", 0, -1, 1}, PauseCase{"tappedEarly", 0, 1, 0},
                                           PauseCase{"adAtOnceThenLeftOpen", 1, -1, 2},
                                           PauseCase{"adAtOnceThenTapped", 1, 1, 1}),
                         [](const auto& test) { return std::string(test.param.label); });

TEST(PauseScreenReopenTest, EachOpeningArmsOneDelayedInterstitialAgain) {
  ScreensGame game;
  auto ads = game.UseRecordingAds();
  game.Play();
  for (int opening = 1; opening <= 2; ++opening) {
    game.Dispatch(AppEventType::GamePauseViewOpen);
    game.RunFor(4);
    // The list is not cleared between rounds, so it holds 1 after the first opening and 2 after
    // the second.
    EXPECT_EQ(ads->interstitials.size(), static_cast<size_t>(opening));
    game.TapOn("GamePauseView", "title");
  }
  EXPECT_EQ(game.Count(AppEventType::GamePauseOver), 2);
}

TEST(PauseScreenFocusTest, LeavingAGameOpensThePauseScreenFreezesTheClockAndItWaitsForATapOnReturn) {
  ScreensGame game;
  auto ads = game.UseRecordingAds();
  game.Play();
  game.ClearRecord();
  engine::Input::InjectFocus(false);
  game.Step();
  EXPECT_EQ(game.Names({AppEventType::GamePause, AppEventType::GamePauseViewOpen}),
            (std::vector<std::string>{"GamePause", "GamePauseViewOpen"}));
  ASSERT_TRUE(game.IsShown("GamePauseView"));
  EXPECT_TRUE(engine::Audio::paused());
  // The clock is read after the focus loss has been stepped, so ten further seconds of frames must
  // leave it exactly here.
  const float clock = engine::Time::time();
  game.RunFor(10);
  EXPECT_FLOAT_EQ(engine::Time::time(), clock);
  EXPECT_TRUE(ads->interstitials.empty()) << "the pause screen's delayed ad waits with the clock";

  engine::Input::InjectFocus(true);
  game.Step();
  EXPECT_FALSE(engine::Audio::paused());
  game.RunFor(2);
  EXPECT_TRUE(game.IsShown("GamePauseView")) << "the game never resumes on its own";
  EXPECT_EQ(game.Count(AppEventType::GamePauseOver), 0);
  game.TapOn("GamePauseView", "title");
  EXPECT_EQ(game.Count(AppEventType::GamePauseOver), 1);
}

}  // namespace
