// The game with the desktop ad network, pressed as a player presses it.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ads/AdsEvent.h"
#include "ads/AdsEventType.h"
#include "ads/DesktopAdScreen.h"
#include "app/ScreenPresser.h"
#include "defs/GameOption.h"
#include "engine/log/Log.h"
#include "game/AlienAdType.h"
#include "player/PlayerManager.h"
#include "support/TestGame.h"
#include "util/EnumUtils.h"

namespace {

// Follows one revival from the fatal hit to the closed ad: the fail view opens, its ad button
// starts the video, closing is refused while the video runs, and only the later close revives the
// player.
TEST(NetworkAdsFlowTest, WatchingTheReviveVideoToTheEndBringsTheAvatarBackWithFullHitPoints) {
  engine::Log::SetStderrEnabled(false);
  TestGame game(5, AdsProvider::Applovin);
  ScreenPresser presser(game.engine());
  auto player = game.Get<PlayerManager>();
  game.OpenGame(1);
  game.StartGame(1);
  game.StepSeconds(2);  // the network has loaded its ads
  const int32_t fullHp = player->GetCurrentPlayer().currentHpCount;
  ASSERT_GT(fullHp, 0);

  // The event carries a change and not a new value, so minus the full count leaves exactly 0 hit
  // points.
  game.Dispatch(AppEventType::UserUpdateHp, int32_t{-fullHp});
  game.StepSeconds(1);
  ASSERT_NE(ScreenPresser::FindActive("GameFailView"), nullptr);
  ASSERT_TRUE(presser.PressIn("GameFailView", "adReviewBtn"));
  game.StepSeconds(2);
  EXPECT_NE(ScreenPresser::FindActive(DesktopAdScreen::kName), nullptr);
  EXPECT_FALSE(presser.CloseAd());  // the video is still running
  EXPECT_EQ(player->GetCurrentPlayer().currentHpCount, 0);
  EXPECT_FALSE(game.Saw(AppEventType::GameReview));

  // Closing was refused 2 seconds after the press; these 3.5 bring the total to 5.5, by which time
  // the video is over and may be closed.
  game.StepSeconds(3.5f);
  // Cleared just before the close, so the counts below cover only what closing the ad sets off.
  game.ClearRecord();
  ASSERT_TRUE(presser.CloseAd());
  game.StepSeconds(0.5f);

  EXPECT_EQ(ScreenPresser::FindActive(DesktopAdScreen::kName), nullptr);
  EXPECT_EQ(ScreenPresser::FindActive("GameFailView"), nullptr);
  EXPECT_EQ(player->GetCurrentPlayer().currentHpCount, game.Get<GameOption>()->maxHpCount);
  EXPECT_EQ(game.Count(AppEventType::GameReview), 1);
  int closed = 0;
  for (const auto& d : game.record()) {
    // All ad events share this key, and the action and source inside tell them apart. The key is
    // tested before the cast because any_cast throws for data of another type.
    if (!(d.key == zub::EventKey(AdsEventType::AdsCommonEvent))) continue;
    const auto& event = std::any_cast<const AdsEvent&>(d.data);
    if (event.ActionType == AdsActionType::Closed && event.EventSource == EventSource::Restart) ++closed;
  }
  EXPECT_EQ(closed, 1);
  engine::Log::SetStderrEnabled(true);
}

// What the pause-relevant part of the record says, in order.
std::vector<std::string> PauseStory(const TestGame& game) {
  std::vector<std::string> story;
  for (const auto& d : game.record()) {
    if (d.key == zub::EventKey(AppEventType::GamePause)) story.push_back("GamePause");
    if (d.key == zub::EventKey(AppEventType::GamePauseOver)) story.push_back("GamePauseOver");
    if (!(d.key == zub::EventKey(AdsEventType::AdsCommonEvent))) continue;
    const auto& event = std::any_cast<const AdsEvent&>(d.data);
    if (event.ActionType != AdsActionType::Shown && event.ActionType != AdsActionType::Closed) continue;
    // The source is dereferenced without a test, so each Shown or Closed event in the record must
    // carry one.
    story.push_back(std::string(zub::EnumUtils::GetName(event.ActionType)) + " " +
                    zub::EnumUtils::GetName(*event.EventSource));
  }
  return story;
}

TEST(NetworkAdsFlowTest, APropAdPausesTheGameUntilItClosesAndOneThatCannotShowResumesItAtOnce) {
  engine::Log::SetStderrEnabled(false);
  TestGame game(7, AdsProvider::Applovin);
  ScreenPresser presser(game.engine());
  auto player = game.Get<PlayerManager>();
  game.OpenGame(1);
  game.StartGame(1);
  game.StepSeconds(2);
  game.ClearRecord();

  // An interstitial for the big prop; while it is up, a rewarded video for a level-up prop
  // is announced but cannot be displayed.
  game.Dispatch(AppEventType::BigPropGet, AlienAdType::Init);
  game.Dispatch(AppEventType::LevelUpPropGet, AlienAdType::Reward);
  game.StepSeconds(0.5f);
  // Both ads announce themselves and pause the game, but only the one that failed has closed. That
  // makes two pauses against one resume; the second resume has to wait for the close of the
  // interstitial, checked below.
  EXPECT_EQ(PauseStory(game), (std::vector<std::string>{"Shown EatBigProp", "GamePause", "Shown EatLevelUpProp",
                                                        "GamePause", "Closed EatLevelUpProp", "GamePauseOver"}));
  EXPECT_NE(ScreenPresser::FindActive(DesktopAdScreen::kName), nullptr);

  game.ClearRecord();
  ASSERT_TRUE(presser.CloseAd());
  game.StepSeconds(0.5f);
  EXPECT_EQ(PauseStory(game), (std::vector<std::string>{"Closed EatBigProp", "GamePauseOver"}));
  EXPECT_TRUE(game.Saw(AppEventType::UIShowBigNotice));  // the interstitial's prop arrived
  EXPECT_EQ(player->GetCurrentPlayer().level(), 1);      // the undisplayed video's did not
  engine::Log::SetStderrEnabled(true);
}

}  // namespace
