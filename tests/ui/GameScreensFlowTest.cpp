/*
 * Plays one game through headless, checking after each move which screens are up; the hit points
 * are taken by event, not by play.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/AppEventType.h"
#include "ui/GameScreensTestSupport.h"

namespace {

// One game from the start screen to the next lottery, by the buttons a player presses.
TEST(GameScreensFlowTest, FromTheStartScreenThroughAFailedReviveToTheNextLottery) {
  uitest::ScreensGame game;
  ASSERT_TRUE(game.IsShown("StartView"));
  game.TapOn("StartView", "tap");
  ASSERT_TRUE(game.IsShown("GameView"));
  ASSERT_TRUE(game.IsShown("HallView"));
  if (engine::GameObject* lottery = game.Screen("LotteryView")) lottery->SetActive(false);
  game.StartGame(2);
  game.RunFor(1);

  // Taking exactly as many hit points as the player has works whatever number the options grant.
  game.Dispatch(AppEventType::UserUpdateHp, -game.player().GetCurrentPlayer().currentHpCount);
  ASSERT_TRUE(game.IsShown("GameFailView"));
  // Nothing is tapped here: the fail screen must run out by itself within 8.5 s and give way to
  // the game-over screen.
  game.RunFor(8.5f);
  ASSERT_FALSE(game.IsShown("GameFailView"));
  ASSERT_TRUE(game.IsShown("GameOverView"));

  game.ClearRecord();
  game.TapOn("GameOverView", "panel/continueGameBtn");
  EXPECT_EQ(game.Names({AppEventType::GameOver, AppEventType::AlienLotteryViewOpen}),
            (std::vector<std::string>{"GameOver", "AlienLotteryViewOpen"}));
  EXPECT_FALSE(game.IsShown("GameOverView"));
  EXPECT_TRUE(game.IsShown("HallView"));
}

}  // namespace
