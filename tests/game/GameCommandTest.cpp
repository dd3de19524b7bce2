// The game command through the real start-up: initialisation, start, pause and resume,
// game over, level-up props, haptics and pad rumble.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/Haptics.h"
#include "game/AlienAdType.h"
#include "game/AlienCreatePosManager.h"
#include "game/AlienView.h"
#include "game/AlienViewCreater.h"
#include "game/GameCommand.h"
#include "game/GameView.h"
#include "game/MouseActionController.h"
#include "game/PropCreater.h"
#include "player/PlayerManager.h"
#include "support/GameProbe.h"
#include "support/LogRecorder.h"
#include "support/TestGame.h"

namespace {

// A new fixture, and with it a new TestGame, is built for each test, so events, log lines and
// player state left by one test are not there for the next.
class GameCommandTest : public ::testing::Test {
 protected:
  // Searching backwards from position 0 can match at the very start of the line alone, so this is
  // a starts-with test. A line that holds the prefix further in is not counted.
  int LogCount(const std::string& prefix) const {
    int n = 0;
    for (const auto& line : log.Lines()) n += line.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }

  TestGame game;
  // Declared after game, so it is built after it and destroyed before it.
  LogRecorder log{true};
};

// A repeated initialisation would show in three ways: a second log line, a position list that is
// no longer 22 entries long, or a wave limit that has lost the value planted between the two
// requests.
TEST_F(GameCommandTest, TwoGameRequestsInitialiseTheServicesOnce) {
  game.OpenGame(1);
  auto spawner = game.Get<AlienViewCreater>();
  spawner->alienWaveTimeLimit = 123;  // a second Init would read the option again
  game.OpenGame(1);

  EXPECT_EQ(LogCount("[AlienCreatePosManager] posCount:22"), 1);
  EXPECT_EQ(game.Get<AlienCreatePosManager>()->createPos.size(), 22u);
  EXPECT_EQ(spawner->alienWaveTimeLimit, 123);
}

TEST_F(GameCommandTest, GameStartRunsTheServicesAndReportsTheMission) {
  game.OpenGame(1);
  // Opening the game dispatches events of its own. Dropping them here makes the count of
  // MissionStart below cover StartGame alone.
  game.ClearRecord();
  game.StartGame(4);

  auto spawner = game.Get<AlienViewCreater>();
  auto controller = game.Get<MouseActionController>();
  EXPECT_TRUE(spawner->startAnimalCreate);
  EXPECT_FALSE(controller->stopMoving);
  EXPECT_TRUE(game.Get<PropCreater>()->startCheckCreateTime);
  // These two checks are fatal because the line after them dereferences both the view and its
  // optional alien.
  ASSERT_NE(controller->CurrentAvatarView(), nullptr);
  ASSERT_TRUE(controller->CurrentAvatarView()->alien.has_value());
  EXPECT_EQ(controller->CurrentAvatarView()->alien->level, 4);

  ASSERT_EQ(game.Count(AppEventType::MissionStart), 1);
  for (const auto& d : game.record()) {
    if (d.key == zub::EventKey(AppEventType::MissionStart)) {
      // The pointer form of any_cast returns null when the payload has another type, so a changed
      // payload fails here instead of throwing on the next line. The type must match exactly: a
      // plain enum or a 64-bit number would not pass.
      ASSERT_NE(std::any_cast<int32_t>(&d.data), nullptr);
      EXPECT_EQ(std::any_cast<int32_t>(d.data), game.Get<PlayerManager>()->currentMissionLevel());
    }
  }
}

// Resume after the end of a game must not bring the field back; a revive always does.
TEST_F(GameCommandTest, PauseOverResumesOnlyARunningGameWhileReviewAlwaysResumes) {
  game.OpenGame(1);
  game.StartGame(1);
  auto spawner = game.Get<AlienViewCreater>();
  auto controller = game.Get<MouseActionController>();

  // First the ordinary pair: a pause stops the spawner and its end starts it again. The same
  // GamePauseOver is then sent after GameOver and has to leave the field stopped, so the event's
  // effect depends on the state before it.
  game.Dispatch(AppEventType::GamePause);
  EXPECT_FALSE(spawner->startAnimalCreate);
  game.Dispatch(AppEventType::GamePauseOver);
  EXPECT_TRUE(spawner->startAnimalCreate);
  EXPECT_FALSE(controller->stopMoving);

  game.Dispatch(AppEventType::GameOver);
  game.Dispatch(AppEventType::GamePauseOver);
  EXPECT_FALSE(spawner->startAnimalCreate);
  EXPECT_TRUE(controller->stopMoving);

  game.Dispatch(AppEventType::GameReview);
  EXPECT_TRUE(spawner->startAnimalCreate);
  EXPECT_FALSE(controller->stopMoving);
}

// Home from the game-over screen ends the game: an ad closing behind the start screen later
// must not start spawning or the idle check there.
TEST_F(GameCommandTest, AfterHomeOnlyANewGameStartResumesTheField) {
  game.OpenGame(1);
  game.StartGame(1);
  // The pause comes first on purpose: a paused game is exactly the state that GamePauseOver would
  // resume. The events that follow have to take that possibility away.
  game.Dispatch(AppEventType::GamePause);
  game.Dispatch(AppEventType::GameOverViewOpen, false);
  game.Dispatch(AppEventType::ClearGameView);
  game.Dispatch(AppEventType::BackToStartView);

  game.Dispatch(AppEventType::GamePauseOver);
  EXPECT_FALSE(game.Get<AlienViewCreater>()->startAnimalCreate);
  EXPECT_TRUE(game.Get<MouseActionController>()->stopMoving);
  EXPECT_FALSE(game.Get<PropCreater>()->startCheckCreateTime);

  game.OpenGame(1);
  game.StartGame(1);
  EXPECT_TRUE(game.Get<AlienViewCreater>()->startAnimalCreate);
  EXPECT_FALSE(game.Get<MouseActionController>()->stopMoving);
}

TEST_F(GameCommandTest, GameOverStopsEverythingClearsTheFieldAndLeadsToTheLottery) {
  game.OpenGame(1);
  game.StartGame(2);
  game.StepSeconds(4);  // the first regular spawns
  GameView* view = game.gameView();
  ASSERT_NE(view, nullptr);
  ASSERT_FALSE(view->GetCurrentAlien().empty());

  game.ClearRecord();
  game.Dispatch(AppEventType::GameOver);
  // One frame runs before the checks, so work that is finished during the frame, not within the
  // dispatch, is done when they read the field.
  game.Step();

  EXPECT_EQ(game.Count(AppEventType::AlienLotteryViewOpen), 1);
  EXPECT_TRUE(view->GetCurrentAlien().empty());
  EXPECT_EQ(game.Get<MouseActionController>()->CurrentAvatarView(), nullptr);
  EXPECT_FALSE(game.Get<AlienViewCreater>()->startAnimalCreate);

  // The next game starts from the lottery's events as the first one did.
  game.StartGame(1);
  EXPECT_TRUE(game.Get<AlienViewCreater>()->startAnimalCreate);
  EXPECT_NE(game.Get<MouseActionController>()->CurrentAvatarView(), nullptr);
}

TEST_F(GameCommandTest, LevelUpPropRaisesTheLevelKeepingTheExperienceButNotBeyondTheTop) {
  struct Case {
    int32_t start;
    int32_t expected;
    int levelUps;
  };
  // 14 to 15 is the last step that can still raise the level, 3 to 4 an ordinary one. At 15 the
  // prop must change nothing and send none of the three level-up events.
  for (const Case c : {Case{14, 15, 1}, Case{3, 4, 1}, Case{15, 15, 0}}) {
    game.OpenGame(1);
    game.StartGame(c.start);
    auto player = game.Get<PlayerManager>();
    // Any value but zero would do: a level-up that reset the experience would then show as 0
    // instead of 7.
    player->player.currentExp = 7;
    game.ClearRecord();

    game.Dispatch(AppEventType::LevelUpPropGet, AlienAdType::None);

    EXPECT_EQ(player->player.level(), c.expected) << c.start;
    EXPECT_EQ(player->player.currentExp, 7) << c.start;
    EXPECT_EQ(game.Count(AppEventType::UserLevelUp), c.levelUps) << c.start;
    EXPECT_EQ(game.Count(AppEventType::UISetExp), c.levelUps) << c.start;
    EXPECT_EQ(game.Count(AppEventType::MissionPlayerLevelUp), c.levelUps) << c.start;
    // Ends this case's game, so the next pass opens and starts from a finished one.
    game.Dispatch(AppEventType::GameOver);
  }
}

// The no-op provider grants every ad at once, so each valid ad type receives the prop and any
// other value receives nothing.
TEST_F(GameCommandTest, PropsAreReceivedForEachAdTypeOnTheNoopProvider) {
  game.OpenGame(1);
  game.StartGame(3);
  struct Prop {
    AppEventType request;
    AppEventType received;
  };
  const Prop props[] = {{AppEventType::ClearPropGetRequest, AppEventType::ClearPropGetResponse},
                        {AppEventType::DoubleExpPropGetRequest, AppEventType::UIShowDoubleExpNotice},
                        {AppEventType::BigPropGet, AppEventType::UIShowBigNotice},
                        {AppEventType::LevelUpPropGet, AppEventType::UserLevelUp}};
  // The last two entries are a number outside the three named ad types and a payload with no value
  // at all. Both must be turned down without a prop and without an exception.
  const std::pair<std::any, int> adTypes[] = {{AlienAdType::None, 1},
                                              {AlienAdType::Init, 1},
                                              {AlienAdType::Reward, 1},
                                              {static_cast<AlienAdType>(7), 0},
                                              {std::any(), 0}};
  for (const Prop& prop : props) {
    // Three of the five ad types are granted, so the level-up prop raises the level three times,
    // from 3 to 6. That stays below the top level of 15, where no UserLevelUp would follow and the
    // count would fail.
    for (const auto& [adType, received] : adTypes) {
      game.ClearRecord();
      game.Dispatch(prop.request, adType);
      EXPECT_EQ(game.Count(prop.received), received) << zub::EventKey(prop.request).Name();
    }
  }
  // The double prop was granted three times by now, yet the multiplier is 2 and not 8: the prop
  // sets the value and does not multiply it again.
  EXPECT_EQ(game.Get<PlayerManager>()->expMulit, 2);
  EXPECT_TRUE(game.Get<MouseActionController>()->isBigPropEffect);
  game.Dispatch(AppEventType::BigPropEffectFinish);
  EXPECT_FALSE(game.Get<MouseActionController>()->isBigPropEffect);
}

// No game is opened or started here, so the effect has to work from the player's setting alone.
TEST_F(GameCommandTest, ShakePulsesOnlyWithVibrationOn) {
  auto player = game.Get<PlayerManager>();
  for (const auto& [state, pulses] : {std::pair{1, 1}, std::pair{0, 0}}) {
    player->shakeState = state;
    // The pulse count is static and outlives a pass, so without the reset the second pass would
    // still read the first one's pulse.
    engine::Haptics::ResetPulseCount();
    game.Dispatch(AppEventType::PlayShakeEffect);
    EXPECT_EQ(engine::Haptics::PulseCount(), pulses) << state;
  }
}

TEST(GameCommandHurtTest, AHurtRumblesThePadsOnlyWithVibrationOnAndABiteNever) {
  // The rumble count is static too, and the pass with vibration on ends with it at 1. The second
  // pass expects 0 right after its bite, which relies on the new probe starting the input afresh.
  for (const auto& [state, rumbles] : {std::pair{1, 1}, std::pair{0, 0}}) {
    GameProbe probe;
    probe.StartGame(1, 3);
    probe.player().shakeState = state;
    // Spawned on top of the avatar so that they touch within the next frames. The avatar has level
    // 3: level 2 is below it and gets bitten, level 5 further down is above it and hurts.
    probe.SpawnAlien(2, probe.AvatarPosition());
    probe.Step(3);
    ASSERT_EQ(probe.Count("Bite"), 1);
    EXPECT_EQ(engine::Input::rumbleCount(), 0) << "a bite is no hurt";
    probe.SpawnAlien(5, probe.AvatarPosition());
    probe.Step(3);
    ASSERT_EQ(probe.Count("PlayHurtEffect"), 1);
    EXPECT_EQ(engine::Input::rumbleCount(), rumbles) << "vibration " << state;
  }
}

TEST_F(GameCommandTest, GameOverViewReportsTheMissionEndWithItsOutcome) {
  game.OpenGame(1);
  game.StartGame(1);
  // Read once for both passes. The report for a completed mission and the later one for a failed
  // mission must carry this same number, so opening the view must not itself advance the mission.
  const int32_t mission = game.Get<PlayerManager>()->currentMissionLevel();
  for (bool completed : {true, false}) {
    game.ClearRecord();
    game.Dispatch(AppEventType::GameOverViewOpen, completed);
    ASSERT_EQ(game.Count(AppEventType::MissionEnd), 1);
    for (const auto& d : game.record()) {
      if (!(d.key == zub::EventKey(AppEventType::MissionEnd))) continue;
      // The cast asks for this exact pair type. A payload built from other number types gives null
      // and stops the test at the next line.
      const auto* pair = std::any_cast<std::pair<int32_t, bool>>(&d.data);
      ASSERT_NE(pair, nullptr);
      EXPECT_EQ(pair->first, mission);
      EXPECT_EQ(pair->second, completed);
    }
  }
}

}  // namespace
