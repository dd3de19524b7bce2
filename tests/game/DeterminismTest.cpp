// The golden run: a fixed-seed headless game driven by the start events and the autoplay.
// Any change that makes runs irreproducible, or that changes what a game does, moves the hash.
// When a change of the game's rules is meant to move it, record the new value from a run.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/log/Log.h"
#include "game/AlienView.h"
#include "game/Autoplay.h"
#include "game/GameStateHash.h"
#include "game/GameView.h"
#include "player/PlayerManager.h"
#include "support/TestGame.h"

namespace {

constexpr uint64_t kSeed = 20240607;
constexpr int kFrames = 3000;
constexpr uint64_t kGoldenHash = 3876348319039674262ull;

struct Outcome {
  uint64_t hash = 0;
  int games = 0;
  int aliens = 0;
  std::string summary;
};

Outcome PlayGoldenGame() {
  TestGame game(kSeed);
  game.OpenGame(1);
  game.StartGame(1);
  Autoplay::Enable();

  Outcome outcome;
  outcome.games = 1;
  for (int frame = 0; frame < kFrames; ++frame) {
    game.ClearRecord();
    game.Step();
    // Decline the revive and play on from the lottery, as a player without ads would.
    if (game.Saw(AppEventType::GameFailedViewOpen) || game.Saw(AppEventType::GameOverViewOpen)) {
      if (!game.Saw(AppEventType::GameOverViewOpen)) game.Dispatch(AppEventType::GameOverViewOpen, false);
      game.Dispatch(AppEventType::GameOver);
      game.StartGame(1);
      ++outcome.games;
    }
  }

  const Player& player = game.Get<PlayerManager>()->player;
  const auto aliens = game.gameView()->GetCurrentAlien();
  outcome.hash = GameStateHash::Of(player, game.gameView());
  outcome.aliens = static_cast<int>(aliens.size());
  outcome.summary = "level " + std::to_string(player.level()) + ", score " + std::to_string(player.score) + ", hp " +
                    std::to_string(player.currentHpCount) + ", aliens " + std::to_string(aliens.size()) + ", games " +
                    std::to_string(outcome.games);
  return outcome;
}

TEST(DeterminismTest, AFixedSeedGameEndsInTheRecordedState) {
  engine::Log::SetStderrEnabled(false);
  const Outcome first = PlayGoldenGame();
  const Outcome second = PlayGoldenGame();
  engine::Log::SetStderrEnabled(true);

  // The run must have been a game, not an idle field.
  EXPECT_GT(first.aliens, 0) << first.summary;
  EXPECT_EQ(first.hash, second.hash) << first.summary << " / " << second.summary;
  EXPECT_EQ(first.hash, kGoldenHash) << "state: " << first.summary;
}

}  // namespace
