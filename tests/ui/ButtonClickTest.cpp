// Every button of every screen plays the click. The buttons are found on the screens
// themselves, so a button added later is held to the same rule. The two full-screen taps
// (start and pause) are no buttons to the player and stay silent.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/AppEventType.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/GameScreensTestSupport.h"
#include "ui/PanelKeys.h"
#include "ui/UIPopupManager.h"

namespace {

using uitest::ScreensGame;

struct ScreenCase {
  const char* screen;
  std::function<void(ScreensGame&)> open;
};

const std::vector<ScreenCase>& Screens() {
  static const std::vector<ScreenCase> screens{
      {"StartView", [](ScreensGame&) {}},
      {"SettingView", [](ScreensGame& g) { g.Dispatch(AppEventType::SettingPanelOpen); }},
      {"LanguageSelectView", [](ScreensGame& g) { g.Dispatch(AppEventType::LanguageChangeViewOpen); }},
      {"AlienGroupSelectView",
       [](ScreensGame& g) {
         g.player().maxMissionLevel(3);
         g.Dispatch(AppEventType::GroupSelectPanelOpen);
       }},
      {"LotteryView", [](ScreensGame& g) { g.OpenGame(1); }},
      {"HallView",
       [](ScreensGame& g) {
         g.Play();
         g.Dispatch(AppEventType::ClearPropGetResponse);
       }},
      {"GameFailView",
       [](ScreensGame& g) {
         g.Play();
         g.Dispatch(AppEventType::UserUpdateHp, int32_t{-3});
       }},
      {"GameOverView",
       [](ScreensGame& g) {
         g.Play();
         g.Dispatch(AppEventType::GamePause);
         g.Dispatch(AppEventType::GameOverViewOpen, false);
       }},
      {"ScoringGuidePanel", [](ScreensGame& g) { g.Get<UIPopupManager>()->OpenPanel(PanelKeys::ScoreGuidePanel); }},
  };
  return screens;
}

// The path of every live button under the screen, from the screen; the screen's own
// full-screen tap is left out.
std::vector<std::string> ButtonPaths(engine::GameObject& screen) {
  std::vector<std::string> paths;
  std::function<void(engine::Transform&, const std::string&)> walk = [&](engine::Transform& t,
                                                                         const std::string& path) {
    for (engine::Transform* child : t.children()) {
      if (!child->gameObject().activeInHierarchy()) continue;
      const std::string childPath = path.empty() ? child->gameObject().name() : path + "/" + child->gameObject().name();
      if (auto* button = child->gameObject().GetComponent<engine::Button>(); button && button->IsInteractable())
        paths.push_back(childPath);
      walk(*child, childPath);
    }
  };
  walk(screen.transform(), "");
  return paths;
}

TEST(ButtonClickTest, EveryButtonOfEveryScreenClicks) {
  int pressed = 0;
  for (const ScreenCase& screen : Screens()) {
    std::vector<std::string> paths;
    {
      ScreensGame game;
      screen.open(game);
      game.Step();
      ASSERT_TRUE(game.IsShown(screen.screen)) << screen.screen;
      paths = ButtonPaths(*game.Screen(screen.screen));
    }
    EXPECT_FALSE(paths.empty()) << screen.screen;
    for (const std::string& path : paths) {
      SCOPED_TRACE(std::string(screen.screen) + "/" + path);
      ScreensGame game;
      screen.open(game);
      game.Step();
      game.ClearRecord();
      game.TapOn(screen.screen, path);
      EXPECT_GE(game.Count("BtnClick"), 1);
      ++pressed;
    }
  }
  EXPECT_GT(pressed, 25);
}

}  // namespace
