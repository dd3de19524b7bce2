// The developer commands against the whole game, headless, through the console's command
// event: the same road as a line typed into the console or given to `gobble --exec`.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "DevTestSupport.h"
#include "core/AppEventType.h"
#include "dev/DebugLogView.h"
#include "dev/GameSession.h"
#include "dev/SwitchableAdsService.h"
#include "dev/gm/GmPanel.h"
#include "dev/shell/Shell.h"
#include "engine/platform/Device.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/AlienView.h"
#include "game/AlienViewCreater.h"
#include "game/GameView.h"
#include "game/MouseActionController.h"
#include "game/PropCreater.h"
#include "game/ResManager.h"
#include "player/MissionRecordRepository.h"
#include "player/PlayerManager.h"
#include "support/TempFolder.h"
#include "support/TestGame.h"
#include "ui/PanelKeys.h"
#include "ui/UIPopupManager.h"

namespace {

// Development builds only: the flag is set before the game starts and cleared after it.
struct DevelopmentBuild {
  DevelopmentBuild() { engine::Device::SetDevelopmentBuild(true); }
  ~DevelopmentBuild() {
    engine::Device::SetDevelopmentBuild(false);
    // The time scale is global and outlives the game, so the `speed 2` of one test would otherwise
    // still be in force in the next, where the bad-lines test expects a scale of 1.
    engine::Time::SetTimeScale(1);
  }
};

class DevCommandsTest : public ::testing::Test {
 protected:
  // Fires the console's event rather than calling the shell, so an error thrown while a line is
  // parsed ends up in the log and never reaches the test.
  void Run(const std::string& line) { DebugLogView::CallCommandCallback(line); }
  PlayerManager& Player() { return *game.Get<PlayerManager>(); }
  int Level() { return Player().player.level(); }
  // A screen that was never created and one that is hidden both give false, so a negative check
  // does not tell the two apart. The test also needs every parent to be active, not just the
  // object itself.
  bool Shown(const std::string& screen) {
    engine::GameObject* object = engine::GameObject::Find("Canvas/Root/" + screen);
    return object && object->activeInHierarchy();
  }
  // Gives null when the hall view, the child path or the image component is absent.
  engine::Image* Hud(const std::string& path) {
    engine::GameObject* hud = engine::GameObject::Find("Canvas/Root/HallView");
    engine::Transform* child = hud ? hud->transform().Find(path) : nullptr;
    return child ? child->gameObject().GetComponent<engine::Image>() : nullptr;
  }

  // The order of these members matters. They are built from top to bottom, so the build flag is
  // set and the log is recording before the game starts, and they are destroyed in reverse, so the
  // game is gone before the flag is cleared.
  DevelopmentBuild dev;
  LogRecorder log{true};
  TestGame game{5};
};

TEST_F(DevCommandsTest, LevelStartsAGameAndTheAvatarFieldAndHudFollow) {
  ASSERT_TRUE(Shown("StartView"));
  game.Step();
  Run("level 12");
  // The command runs inside `Run`, but the screens, the avatar and the HUD are looked at only
  // after the game has stepped on for 1.5 seconds.
  game.StepSeconds(1.5f);
  EXPECT_TRUE(log.Has("[Shell] Evaluate level 12.")) << ::testing::PrintToString(log.StartingWith("[Shell]"));
  EXPECT_EQ(Level(), 12);
  EXPECT_EQ(Player().player.currentExp, 0);
  EXPECT_FALSE(Shown("StartView"));
  EXPECT_FALSE(Shown("LotteryView"));
  EXPECT_TRUE(game.Get<PropCreater>()->startCheckCreateTime);

  AlienView* avatar = game.Get<MouseActionController>()->CurrentAvatarView();
  // A fatal check, because the lines after it read through the pointer.
  ASSERT_NE(avatar, nullptr);
  ASSERT_TRUE(avatar->alien);
  EXPECT_EQ(avatar->alien->level, 12);
  auto res = game.Get<ResManager>();
  ASSERT_NE(Hud("currentLevel/levelSprite"), nullptr);
  EXPECT_EQ(Hud("currentLevel/levelSprite")->sprite(), res->GetLevelSprite(12));
  // The target badge shows the level after the current one, so level 12 goes with sprite 13.
  EXPECT_EQ(Hud("targetLevel/levelSprite")->sprite(), res->GetLevelSprite(13));
  // The field zooms out for a bigger avatar.
  EXPECT_LT(game.gameView()->alienPar->localScale().x, 1.0f);
}

TEST_F(DevCommandsTest, BadLinesAreLoggedAndChangeNothing) {
  struct Case {
    const char* line;
    const char* logged;
  };
  // Most of these lines are refused by the shell or the command itself. The open quote fails
  // earlier, in the lexer, so it is the console that logs it: in `prop "bomb` the quote is
  // character 5 counted from zero. The number cases cover a value just past the limit (16 of 15),
  // a word in place of a number, and a speed under the minimum.
  for (const Case& c :
       {Case{"level 16", "[Shell] Evaluate cmd error level must be 1 to 15, not 16."},
        Case{"level ten", "[Shell] Evaluate cmd error a whole number is needed: level 1 to 15."},
        Case{"teleport 3", "[Shell] Not found cmd handler teleport -- teleport 3"},
        Case{"prop \"bomb", "[DebugLogView] GM code failed: not found end quotation startPos:5"},
        Case{"prop rocket", "[Shell] Evaluate cmd error prop takes big, bomb, double or levelup, not \"rocket\"."},
        Case{"lang klingon",
             "[Shell] Evaluate cmd error lang takes one of en rus prot span thai indon mela vietn turk, not "
             "\"klingon\"."},
        Case{"speed 0", "[Shell] Evaluate cmd error speed must be 0.1 to 10."}}) {
    // All the lines share one game and one log. Each message is different, so an earlier case
    // cannot satisfy a later check and the log needs no clearing.
    Run(c.line);
    EXPECT_TRUE(log.Has(c.logged)) << c.line << "\n" << ::testing::PrintToString(log.Lines());
  }
  // Checked once after all the lines: the start screen is still up, the level is still 1 and time
  // runs at normal speed, so none of them took effect in part.
  EXPECT_TRUE(Shown("StartView"));
  EXPECT_EQ(Level(), 1);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(DevCommandsTest, UnlockAndLangChangeTheStoreAndTheRunningState) {
  Run("unlock");
  Run("lang thai");
  // Each command has to change two places, the stored preference that a later start reads and the
  // running player. Checking only one would miss a command that forgets the other.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PlayerManager::kMaxMissionIdKey), 3);
  EXPECT_EQ(Player().maxMissionLevel(), 3);
  EXPECT_EQ(Player().language, "thai");
  EXPECT_EQ(engine::PlayerPrefs::GetString(PlayerManager::kLanguageCacheKey), "thai");
  EXPECT_TRUE(game.Saw(AppEventType::Setting_LocaleChanged));
}

TEST_F(DevCommandsTest, ExpHpAndScoreGoThroughThePlayer) {
  Run("play");
  Run("exp 5");
  EXPECT_EQ(Player().player.currentExp, 5);
  EXPECT_TRUE(game.Saw(AppEventType::UISetExp));
  Run("score 1234");
  EXPECT_EQ(Player().player.score, 1234);
  // `hp` sets the count rather than adding to it. The failed view must not have been asked for at
  // 2, which shows that the event seen after `hp 0` comes from reaching zero.
  Run("hp 2");
  EXPECT_EQ(Player().player.currentHpCount, 2);
  EXPECT_FALSE(game.Saw(AppEventType::GameFailedViewOpen));
  Run("hp 0");
  EXPECT_TRUE(game.Saw(AppEventType::GameFailedViewOpen));
  EXPECT_TRUE(game.Saw(AppEventType::GamePause));
}

TEST_F(DevCommandsTest, GodModeIgnoresDamageButNotHealing) {
  Run("play");
  Run("god on");
  // Read after `play`, so that it is the count of the running game. From here the expected value
  // goes hp (the loss of 2 is ignored), hp + 1 (healing counts), hp - 1 (god mode off, 2 lost) and
  // hp - 2 (1 lost after the bad word).
  const int hp = Player().player.currentHpCount;
  game.Dispatch(AppEventType::UserUpdateHp, int32_t{-2});
  EXPECT_EQ(Player().player.currentHpCount, hp);
  game.Dispatch(AppEventType::UserUpdateHp, int32_t{1});
  EXPECT_EQ(Player().player.currentHpCount, hp + 1);
  Run("god off");
  game.Dispatch(AppEventType::UserUpdateHp, int32_t{-2});
  EXPECT_EQ(Player().player.currentHpCount, hp - 1);
  Run("god maybe");
  EXPECT_TRUE(log.Has("[Shell] Evaluate cmd error god takes on or off, not \"maybe\"."));
  game.Dispatch(AppEventType::UserUpdateHp, int32_t{-1});
  EXPECT_EQ(Player().player.currentHpCount, hp - 2) << "a bad word leaves god mode off";
}

TEST_F(DevCommandsTest, PropWaveSpeedPauseAndResumeDriveTheField) {
  Run("prop bomb");
  auto props = game.Get<PropCreater>();
  // Fatal, because the next line reads element 0.
  ASSERT_EQ(props->activeProp.size(), 1u);
  EXPECT_EQ(props->activeProp[0].Get()->name(), "ClearProp(Clone)");
  Run("wave");
  EXPECT_TRUE(game.Get<AlienViewCreater>()->isAlienWaveActive);
  EXPECT_TRUE(game.Saw(AppEventType::UIShowAlienWaveNotice));
  // A second wave is refused while the first is still coming, and the notice count stays at 1, so
  // the refusal has no side effect on the screen.
  Run("wave");
  EXPECT_TRUE(log.Has("[Shell] Evaluate cmd error a wave is already coming."));
  EXPECT_EQ(game.Count(AppEventType::UIShowAlienWaveNotice), 1);

  Run("speed 2");
  const float before = engine::Time::time();
  game.Step(3);
  // Three frames at double speed advance game time by 3 * 2 = 6 frame steps. The small tolerance
  // absorbs float rounding.
  EXPECT_NEAR(engine::Time::time() - before, 6 * game.engine().frameStep(), 1e-4);

  // Pausing stops the creation timer and also empties the field of props. Resuming is checked only
  // for restarting the timer.
  Run("pause");
  EXPECT_FALSE(props->startCheckCreateTime);
  EXPECT_TRUE(props->activeProp.empty());
  Run("resume");
  EXPECT_TRUE(props->startCheckCreateTime);
}

TEST_F(DevCommandsTest, PauseNeedsAGame) {
  // The game is still on its start screen here, so the command has to fail without sending the
  // pause event.
  Run("pause");
  EXPECT_TRUE(log.Has("[Shell] Evaluate cmd error no game is running."));
  EXPECT_FALSE(game.Saw(AppEventType::GamePause));
}

TEST_F(DevCommandsTest, AdsSwitchesEveryHolderOfTheServiceOrSaysWhyNot) {
  auto bound = game.Get<AdsServiceLike>();
  // What the game has bound is a wrapper around the real service. The command replaces what is
  // inside it, so code that already holds the wrapper gets the new provider without fetching it
  // again.
  auto switchable = std::dynamic_pointer_cast<SwitchableAdsService>(bound);
  ASSERT_NE(switchable, nullptr);
  const auto first = switchable->current();
  Run("ads noop");
  EXPECT_TRUE(log.Has("[Shell] Evaluate ads provider noop."));
  EXPECT_NE(switchable->current(), first);
  EXPECT_EQ(switchable->provider(), AdsProvider::Noop);
  // Whatever this build can make, a failure names the provider and keeps the service.
  for (const std::string kind : {"demo", "network"}) {
    // Cleared for each kind, because the failure branch expects exactly one matching line and a
    // failure from the round before would make two.
    log.Clear();
    const auto before = switchable->current();
    Run("ads " + kind);
    // An unchanged service is taken as the sign that the provider could not be made. Either
    // outcome passes, as long as the log agrees with it.
    if (switchable->current() == before) {
      ASSERT_EQ(log.StartingWith("[Shell] Evaluate cmd error the ").size(), 1u) << kind;
      EXPECT_NE(log.StartingWith("[Shell] Evaluate cmd error the ")[0].find("ads provider cannot be made"),
                std::string::npos);
    } else {
      EXPECT_TRUE(log.Has("[Shell] Evaluate ads provider " + kind + ".")) << kind;
    }
  }
  const auto beforeTv = switchable->current();
  Run("ads tv");
  EXPECT_TRUE(log.Has("[Shell] Evaluate cmd error ads takes noop, demo or network, not \"tv\"."));
  EXPECT_EQ(switchable->current(), beforeTv);
}

TEST_F(DevCommandsTest, HelpListsEveryCommandOnce) {
  Run("help");
  const auto lines = log.StartingWith("[Help] ");
  const auto& commands = game.Get<zub::shell::Shell>()->methodTargets();
  ASSERT_FALSE(commands.empty());
  // Equal counts together with exactly one line for each name leave no room for a missing, doubled
  // or stray help line.
  EXPECT_EQ(lines.size(), commands.size()) << ::testing::PrintToString(lines);
  for (const auto& [name, target] : commands) {
    const auto shown = std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
      // Tests for a prefix. The space after the name keeps a command from matching the line of a
      // longer one that begins with the same letters.
      return line.rfind("[Help] " + name + " ", 0) == 0;
    });
    EXPECT_EQ(shown, 1) << name;
  }
  EXPECT_TRUE(log.Has("[Shell] Evaluate " + std::to_string(commands.size()) + " commands."));
}

TEST_F(DevCommandsTest, RecordsAreListedSortedByTheGivenProperty) {
  Run("records");
  EXPECT_TRUE(log.Has("[Shell] Evaluate no mission played yet."));

  auto repository = game.Get<MissionRecordRepository>();
  auto record = [](int32_t id, int32_t best, int32_t games) {
    MissionRecord r;
    r.id = id;
    r.bestScore = best;
    r.gamesPlayed = games;
    return r;
  };
  // The numbers give every sort a different order. By best score, highest first, 61000, 45000,
  // 12000 gives 2, 1, 3. By games played, rising, 2, 4, 7 gives 2, 3, 1, and falling gives 1, 3,
  // 2.
  repository->SaveAll({record(1, 45000, 7), record(2, 61000, 2), record(3, 12000, 4)});
  // The mission ids in the order a listing shows them.
  auto order = [&](const std::string& line) {
    log.Clear();
    Run(line);
    const auto shown = log.StartingWith("[Shell] Evaluate 3 records by");
    // Returns a plain text instead of indexing an empty list, so a refused listing shows up as a
    // failed comparison.
    if (shown.size() != 1) return std::string("not listed");
    std::string ids;
    // Collects the character after each "mission ", which is 8 characters long. Only one digit is
    // taken, so the ids in this test must stay below 10.
    for (size_t at = shown[0].find("mission "); at != std::string::npos; at = shown[0].find("mission ", at + 1)) {
      ids += shown[0][at + 8];
    }
    return ids;
  };
  EXPECT_EQ(order("records"), "213");  // best score, highest first
  EXPECT_EQ(order("records gamesPlayed asc"), "231");
  // Without a direction the order is falling, for a named property as well as for the default one.
  EXPECT_EQ(order("records gamesPlayed"), "132");
  log.Clear();
  Run("records nickname");
  EXPECT_EQ(log.StartingWith("[Shell] Evaluate cmd error").size(), 1u);
  log.Clear();
  Run("records bestScore sideways");
  EXPECT_TRUE(log.Has("[Shell] Evaluate cmd error records takes asc or desc after the property, not \"sideways\"."));
}

TEST_F(DevCommandsTest, DeviceBridgesAnswerAsOnTheDesktop) {
  // With a word the command writes the clipboard, without one it reads it back. The quotes make
  // the two words a single argument.
  Run("clip \"hello there\"");
  Run("clip");
  EXPECT_TRUE(log.Has("[Shell] Evaluate clipboard hello there."));
  Run("iossound play 7");
  EXPECT_TRUE(log.Has("[Shell] Evaluate no iOS sound pool here: play went nowhere."));
  Run("device 10");
  EXPECT_EQ(log.StartingWith("[AndroidUtils] ConvertDpToPx dp:10").size(), 1u);
  EXPECT_EQ(log.StartingWith("[Shell] Evaluate density ").size(), 1u);
}

TEST_F(DevCommandsTest, ScreenshotNeedsSomethingThatDraws) {
  TempFolder folder;
  const auto path = folder.Path() / "never.png";
  Run("screenshot " + path.string());
  // Two frames go by before the file is looked for, so a capture put off to a later frame would be
  // noticed too.
  game.Step(2);
  EXPECT_TRUE(
      log.Has("[Shell] Evaluate cmd error this run draws nothing: open a window, or run headless with --screenshot."));
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(DevCommandsTest, GmPanelActions) {
  // The same command opens the panel and, at the end of the test, hides it again.
  Run("gm");
  auto* panel = dynamic_cast<GmPanel*>(game.Get<UIPopupManager>()->GetPanel(PanelKeys::GmPanel));
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(Shown("GmPanel"));

  // Without a game on the field the level and prop buttons only say so.
  const int expBefore = Player().player.currentExp;
  panel->UpgradeLevel();
  EXPECT_EQ(log.StartingWith("[GmPanel] UpgradeLevel: no game is running").size(), 1u);
  EXPECT_EQ(Player().player.currentExp, expBefore);
  EXPECT_EQ(Level(), 1);

  panel->SetMaxGroup();
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PlayerManager::kMaxMissionIdKey), 3);

  Run("play");
  // Starting from zero makes the result of the button predictable, since it grants 1000
  // experience.
  Player().player.currentExp = 0;
  const int before = Level();
  const int target = Player().player.targetExp();
  panel->UpgradeLevel();
  // With a target of 1001 the player stays on the level holding 1000. With a target of 1000 or
  // less the gain is enough and the level goes up by one.
  if (target > 1000) {
    EXPECT_EQ(Player().player.currentExp, 1000);
  } else {
    EXPECT_EQ(Level(), before + 1);
  }
  auto props = game.Get<PropCreater>();
  const size_t propsBefore = props->activeProp.size();
  panel->RandomCreateProp();
  // One press puts two props on the field, counted from whatever was there before.
  EXPECT_EQ(props->activeProp.size(), propsBefore + 2);

  Run("gm");
  EXPECT_FALSE(Shown("GmPanel"));
}

}  // namespace
