// Every screen in every language, as a player meets it, measured the way the renderer lays
// it out: no text may leave its box or the screen, no two texts of one screen may meet, and
// no image may be drawn without its picture.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/ScreenLayoutCheck.h"
#include "core/AppEventType.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/AlienAdType.h"
#include "i18n/Locale.h"
#include "ui/GameScreensTestSupport.h"
#include "ui/PanelKeys.h"
#include "ui/UIPopupManager.h"

namespace {

using uitest::ScreensGame;

// A state of the game to be measured. The name appears in the failure message, and open is given a
// game of its own.
struct Scene {
  const char* name;
  std::function<void(ScreensGame&)> open;
};

// Fills the play screen with as much as it can be made to show here: props, a combo, the wave
// notice and a six-digit score, all competing for room.
void Props(ScreensGame& g) {
  for (AppEventType prop : {AppEventType::BigPropGet, AppEventType::DoubleExpPropGetRequest,
                            AppEventType::ClearPropGetRequest, AppEventType::ClearPropGetRequest}) {
    g.Dispatch(prop, AlienAdType::None);
  }
  g.Dispatch(AppEventType::ShowComobEffect, int32_t{12});
  g.Dispatch(AppEventType::UIShowAlienWaveNotice);
  // Writing the field does not tell the screen, so the event after it is what refreshes the text.
  g.player().GetCurrentPlayer().score = 123456;
  g.Dispatch(AppEventType::UISetScore);
  // The banner has come to rest and the combo has popped.
  g.RunFor(0.8f);
}

// Ends a level 15 game with long numbers, 987654 against a best of 1234567, so the score lines are
// measured at a demanding width. The flag travels as the event's payload and selects between the
// lost and the completed screen.
void EndGame(ScreensGame& g, bool completed) {
  g.Play(15);
  g.player().maxScore = 1234567;
  g.player().GetCurrentPlayer().score = 987654;
  g.Dispatch(AppEventType::GamePause);
  g.Dispatch(AppEventType::GameOverViewOpen, completed);
  g.RunFor(0.5f);
}

// Built once, on the first call. The functions capture nothing and get their game as an argument,
// so the list can be walked again without carrying state over.
const std::vector<Scene>& Scenes() {
  static const std::vector<Scene> scenes{
      {"start",
       [](ScreensGame& g) {
         g.player().maxScore = 1234567;
         // Switching the screen off and on makes it take up the best score set just before, as it
         // was already open by then.
         g.Screen("StartView")->SetActive(false);
         g.Screen("StartView")->SetActive(true);
         g.RunFor(3);
       }},
      {"settings", [](ScreensGame& g) { g.Dispatch(AppEventType::SettingPanelOpen); }},
      {"settings-off",
       [](ScreensGame& g) {
         // Set before the panel opens, so that it comes up with both toggles off.
         g.player().audioState = 0;
         g.player().shakeState = 0;
         g.Dispatch(AppEventType::SettingPanelOpen);
       }},
      {"language", [](ScreensGame& g) { g.Dispatch(AppEventType::LanguageChangeViewOpen); }},
      {"missions-locked", [](ScreensGame& g) { g.Dispatch(AppEventType::GroupSelectPanelOpen); }},
      {"missions-open",
       [](ScreensGame& g) {
         g.player().maxMissionLevel(3);
         g.player().currentMissionLevel(2);
         g.Dispatch(AppEventType::GroupSelectPanelOpen);
       }},
      {"lottery", [](ScreensGame& g) { g.OpenGame(1); }},
      {"lottery-drawn",
       [](ScreensGame& g) {
         g.OpenGame(1);
         g.Step();
         g.TapOn("LotteryView", "panel/drawBtn");
         // Long enough for the draw to finish, so the result is measured and not the spinning.
         g.RunFor(7.2f);
       }},
      {"play-props",
       [](ScreensGame& g) {
         g.Play(3);
         Props(g);
       }},
      {"play-top", [](ScreensGame& g) { g.Play(15); }},
      {"revive",
       [](ScreensGame& g) {
         g.Play(3);
         Props(g);
         g.Dispatch(AppEventType::UserUpdateHp, int32_t{-3});
         g.RunFor(1.2f);
       }},
      {"game-over", [](ScreensGame& g) { EndGame(g, false); }},
      {"mission-complete", [](ScreensGame& g) { EndGame(g, true); }},
      {"pause",
       [](ScreensGame& g) {
         g.Play(3);
         g.Dispatch(AppEventType::GamePause);
         g.Dispatch(AppEventType::GamePauseViewOpen);
       }},
      {"rating", [](ScreensGame& g) { g.Get<UIPopupManager>()->OpenPanel(PanelKeys::ScoreGuidePanel); }},
  };
  return scenes;
}

TEST(ScreenLayoutTest, EveryScreenFitsItsTextsInEveryLanguage) {
  engine::TextRenderer text;
  // Text cannot be measured without fonts, so the test is skipped there instead of failing.
  if (!text.fonts().ok()) GTEST_SKIP() << "no fonts on this machine";
  ScreenLayoutCheck check(text);
  int checked = 0;
  for (const Scene& scene : Scenes()) {
    // Created outside the size and language loops: the scene is opened once and then has to adapt
    // to each change, as it would for a player switching language.
    ScreensGame game;
    scene.open(game);
    game.Step();
    // The phone the game is tried on, and a large one: fonts round differently.
    for (const auto& [width, height] : {std::pair{450, 800}, std::pair{1080, 1920}}) {
      engine::Canvas::SetScreenSize(width, height);
      for (std::string_view locale : Locale::Selectable) {
        game.player().ChangeLanguage(std::string(locale));
        // The new size and language reach the layout in this frame; measuring earlier would see
        // the previous texts.
        game.Step();
        std::string report;
        // Gathers all problems of one combination, so a single failure lists them together.
        for (const std::string& problem : check.Check(game.engine().scene())) report += "\n  " + problem;
        EXPECT_TRUE(report.empty()) << scene.name << " in " << locale << " at " << width << "x" << height << ":"
                                    << report;
        ++checked;
      }
    }
  }
  // The screen size is static, so the usual one is restored for the tests that run afterwards.
  engine::Canvas::SetScreenSize(450, 800);
  // Guards against loops that silently checked nothing: 15 scenes in 2 sizes make 30 checks for
  // each language.
  EXPECT_EQ(checked, static_cast<int>(Scenes().size() * Locale::Selectable.size() * 2));
}

// The check itself sees what it is for: a text too long for its box, two texts that meet and
// an image without its picture, each named.
TEST(ScreenLayoutTest, TheCheckNamesEachKindOfFault) {
  engine::TextRenderer text;
  if (!text.fonts().ok()) GTEST_SKIP() << "no fonts on this machine";
  ScreenLayoutCheck check(text);
  ScreensGame game;
  game.Dispatch(AppEventType::SettingPanelOpen);
  game.Step();
  // The panel has to be faultless first; otherwise a problem found below might not be one of the
  // three planted here.
  ASSERT_TRUE(check.Check(game.engine().scene()).empty());

  auto* title = game.Child("SettingView", "panel/title").GetComponent<engine::Text>();
  title->SetText("A title far too long for the box that holds it on this panel");
  // Moves the label onto a neighbouring text, while its own box still fits its words.
  game.Child("SettingView", "panel/soundRow/label").transform().SetLocalPosition({-30, -30, 0});
  game.Child("SettingView", "panel/soundRow/icon").GetComponent<engine::Image>()->SetSprite(nullptr);
  const std::vector<std::string> problems = check.Check(game.engine().scene());

  // Looks for a part of a message, so the measured numbers in it need not be known.
  auto saw = [&](const std::string& part) {
    for (const std::string& p : problems)
      if (p.find(part) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(saw("(panel/title) needs")) << ::testing::PrintToString(problems);
  EXPECT_TRUE(saw("(panel/soundRow/label) and")) << ::testing::PrintToString(problems);
  EXPECT_TRUE(saw("image panel/soundRow/icon is drawn without a picture")) << ::testing::PrintToString(problems);
}

}  // namespace
