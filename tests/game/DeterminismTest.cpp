// The golden run: a fixed-seed headless game driven by the start events and the autoplay.
// Any change that makes runs irreproducible, or that changes what a game does, moves the hash.
// When a change of the game's rules is meant to move it, record the new value from a run.

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/log/Log.h"
#include "support/GoldenGame.h"

namespace {

constexpr uint64_t kSeed = 20240607;
constexpr int kFrames = 3000;
constexpr uint64_t kGoldenHash = 3876348319039674262ull;

struct GoldenOutcome {
  uint64_t hash = 0;
  int aliens = 0;
  std::string summary;
};

GoldenOutcome PlayGoldenGame() {
  GoldenGame game(kSeed);
  game.StepFrames(kFrames);
  return {game.Hash(), game.aliens(), game.Summary()};
}

TEST(DeterminismTest, AFixedSeedGameEndsInTheRecordedState) {
  engine::Log::SetStderrEnabled(false);
  const GoldenOutcome first = PlayGoldenGame();
  const GoldenOutcome second = PlayGoldenGame();
  engine::Log::SetStderrEnabled(true);

  // The run must have been a game, not an idle field.
  EXPECT_GT(first.aliens, 0) << first.summary;
  EXPECT_EQ(first.hash, second.hash) << first.summary << " / " << second.summary;
  EXPECT_EQ(first.hash, kGoldenHash) << "state: " << first.summary;
}

}  // namespace
