#pragma once
// The golden run of the determinism tests: a fixed-seed headless game started by the start
// events and played by the autoplay; a revive is declined and play goes on from the lottery,
// as a player without ads would. It steps one frame at a time on its own engine, so several
// can run side by side, interleaved or on threads.

#include <cstdint>
#include <string>

#include "TestGame.h"

class GoldenGame {
 public:
  explicit GoldenGame(uint64_t seed);

  void StepFrame();
  void StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) StepFrame();
  }

  // GameStateHash of the game as it stands (the hash a recording keeps).
  uint64_t Hash() const;
  int aliens() const;
  int games() const { return _games; }
  std::string Summary() const;

 private:
  mutable TestGame _game;
  int _games = 1;
};
