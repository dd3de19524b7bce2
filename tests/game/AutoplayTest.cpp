/*
 * Lets the automatic player loose in a seeded game and compares it with the same game left alone.
 * It also checks that the player gives up its target during a pause and takes up play again
 * afterwards.
 */
#include <gtest/gtest.h>

#include "game/AlienViewCreater.h"
#include "game/Autoplay.h"
#include "game/MouseActionController.h"
#include "game/PropCreater.h"
#include "player/PlayerManager.h"
#include "support/GameProbe.h"

namespace {

struct Outcome {
  int score = 0;
  int hpLost = 0;
  int eaten = 0;
};

// A headless game of the first group from level 1 with the spawners running, for `seconds`.
Outcome Play(uint64_t seed, bool autoplay, float seconds) {
  GameProbe probe(seed);
  probe.StartGame(1, 1);
  // The test switches the spawners on by hand, so that there are aliens and props to meet.
  probe.spawner().startAnimalCreate = true;
  probe.props().startCheckCreateTime = true;
  probe.controller().Init();
  if (autoplay) {
    // Enabling twice must give the same object, not a second player fighting over the avatar.
    EXPECT_EQ(Autoplay::Enable(), Autoplay::Enable());
  }
  // Read before the run, since the loss is the difference between this value and the one at the
  // end.
  const int hpAtStart = probe.player().player.currentHpCount;
  probe.RunFor(seconds);
  Outcome out;
  out.score = probe.player().player.score;
  out.hpLost = hpAtStart - probe.player().player.currentHpCount;
  out.eaten = probe.Count("ComobCheck");
  return out;
}

TEST(AutoplayTest, EatsAndKeepsAwayFromBiggerAliens) {
  // The idle game with the same seed is the yardstick, so the score check needs no fixed number
  // that would change with the spawning.
  for (uint64_t seed : {3u, 11u}) {
    SCOPED_TRACE(seed);
    const Outcome idle = Play(seed, false, 40);
    const Outcome played = Play(seed, true, 40);
    EXPECT_GT(played.eaten, 5);
    EXPECT_GT(played.score, idle.score);
    EXPECT_LT(played.hpLost, 3) << "the autoplay survives the first forty seconds";
  }
}

TEST(AutoplayTest, LetsGoOfTheAvatarWhenTheGamePauses) {
  GameProbe probe;
  probe.StartGame(1, 1);
  Autoplay* autoplay = Autoplay::Enable();
  probe.Step(3);
  EXPECT_TRUE(probe.controller().mouseDown);
  EXPECT_TRUE(autoplay->target().has_value());
  probe.dispatcher().Dispatch(AppEventType::GamePause);
  probe.Step(3);
  EXPECT_FALSE(autoplay->target().has_value());
  probe.dispatcher().Dispatch(AppEventType::GamePauseOver);
  probe.Step(4);
  EXPECT_TRUE(probe.controller().mouseDown) << "it touches again after the resume";
}

}  // namespace
