// Two games in one process never see each other: run one after the other, interleaved frame
// by frame, or on two threads, each ends exactly where it ends when it runs alone. This is
// what lets a balance tool play many games at once.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <thread>

#include "engine/log/Log.h"
#include "support/GoldenGame.h"

namespace {

constexpr uint64_t kSeedA = 11;
constexpr uint64_t kSeedB = 29;
constexpr int kFramesEach = 1200;

uint64_t PlayAlone(uint64_t seed) {
  GoldenGame game(seed);
  game.StepFrames(kFramesEach);
  return game.Hash();
}

class TwoGamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderrEnabled(false);
    aloneA = PlayAlone(kSeedA);
    aloneB = PlayAlone(kSeedB);
    // Otherwise a mix-up of the two games could go unseen.
    ASSERT_NE(aloneA, aloneB);
  }
  void TearDown() override { engine::Log::SetStderrEnabled(true); }

  uint64_t aloneA = 0;
  uint64_t aloneB = 0;
};

TEST_F(TwoGamesTest, BothAliveOneAfterTheOther) {
  GoldenGame a(kSeedA);
  GoldenGame b(kSeedB);
  a.StepFrames(kFramesEach);
  b.StepFrames(kFramesEach);
  EXPECT_EQ(a.Hash(), aloneA) << a.Summary();
  EXPECT_EQ(b.Hash(), aloneB) << b.Summary();
}

TEST_F(TwoGamesTest, InterleavedFrameByFrame) {
  auto a = std::make_unique<GoldenGame>(kSeedA);
  auto b = std::make_unique<GoldenGame>(kSeedB);
  for (int frame = 0; frame < kFramesEach; ++frame) {
    a->StepFrame();
    b->StepFrame();
  }
  EXPECT_EQ(a->Hash(), aloneA) << a->Summary();
  EXPECT_EQ(b->Hash(), aloneB) << b->Summary();
  // The first one made goes first, while the later one is still the last made.
  a.reset();
  b->StepFrame();
}

TEST_F(TwoGamesTest, OnTwoThreadsAtOnce) {
  uint64_t onThreadA = 0, onThreadB = 0;
  std::thread threadA([&] { onThreadA = PlayAlone(kSeedA); });
  std::thread threadB([&] { onThreadB = PlayAlone(kSeedB); });
  threadA.join();
  threadB.join();
  EXPECT_EQ(onThreadA, aloneA);
  EXPECT_EQ(onThreadB, aloneB);
}

}  // namespace
