// The lottery, the mission choice, the damage shake, the danger cue and the rating prompt
// drawn by the real renderer: every frame must show a picture, not a blank or flat screen.
// The pictures are kept for a look by eye when GOBBLE_SCREENSHOT_DIR names a folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/AppEventType.h"
#include "defs/GameDefManager.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/AlienView.h"
#include "game/AlienViewCreater.h"
#include "game/MouseActionController.h"
#include "game/ResManager.h"
#include "i18n/Locale.h"
#include "player/MissionRecordRepository.h"
#include "player/PlayerManager.h"
#include "support/TestGame.h"
#include "ui/PanelKeys.h"
#include "ui/UIPopupManager.h"

namespace {

class ScreenshotsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* dir = std::getenv("GOBBLE_SCREENSHOT_DIR")) _dir = dir;
    auto renderer = std::make_unique<engine::SdlRenderer>(game.engine().options(), true);
    if (!renderer->ok()) GTEST_SKIP() << "no offscreen renderer";
    _renderer = renderer.get();
    game.engine().SetRenderer(std::move(renderer));
    engine::Canvas::SetScreenSize(_renderer->width(), _renderer->height());
    game.Step(2);
    // Each of these screens is reached from the start screen, which steps aside for it.
    if (engine::GameObject* start = engine::GameObject::Find("Canvas/Root/StartView")) start->SetActive(false);
  }
  void Shoot(const std::string& name) {
    game.engine().Step();
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    ASSERT_TRUE(_renderer->ReadPixels(pixels, width, height)) << name;
    EXPECT_EQ(pixels.size(), static_cast<std::size_t>(width) * height) << name;
    // Art, text and shading give a screen thousands of colours; a frame where nothing was
    // drawn, or one panel covers everything, has a handful.
    const std::unordered_set<uint32_t> colours(pixels.begin(), pixels.end());
    EXPECT_GT(colours.size(), 1000u) << name;
    if (!_dir.empty()) {
      EXPECT_TRUE(_renderer->SaveScreenshot(_dir + "/" + name + ".png")) << name;
    }
  }

  TestGame game{3};

 private:
  engine::SdlRenderer* _renderer = nullptr;
  std::string _dir;
};

TEST_F(ScreenshotsTest, Lottery) {
  game.OpenGame(2);
  game.StepSeconds(1);
  Shoot("lottery");
}

TEST_F(ScreenshotsTest, LotteryDrawn) {
  game.OpenGame(1);
  game.StepSeconds(0.5f);
  engine::GameObject* draw = engine::GameObject::Find("Canvas/Root/LotteryView/panel/drawBtn");
  ASSERT_NE(draw, nullptr);
  draw->GetComponent<engine::Button>()->Click();
  game.StepSeconds(3);
  Shoot("lottery_spinning");
  game.StepSeconds(4);
  Shoot("lottery_drawn");
}

TEST_F(ScreenshotsTest, GroupSelect) {
  auto player = game.Get<PlayerManager>();
  player->maxMissionLevel(2);
  player->currentMissionLevel(1);
  game.Dispatch(AppEventType::GroupSelectPanelOpen);
  game.StepSeconds(1);
  Shoot("group_select");
}

// The record lines under the missions, in every language.
TEST_F(ScreenshotsTest, GroupSelectRecords) {
  MissionRecord played;
  played.id = 1;
  played.bestScore = 12340;
  played.gamesPlayed = 7;
  MissionRecord once;
  once.id = 2;
  once.bestScore = 980;
  once.gamesPlayed = 1;
  game.Get<MissionRecordRepository>()->SaveAll({played, once});
  auto player = game.Get<PlayerManager>();
  player->maxMissionLevel(3);
  player->currentMissionLevel(1);
  for (std::string_view locale : Locale::Selectable) {
    player->ChangeLanguage(std::string(locale));
    game.Dispatch(AppEventType::GroupSelectPanelOpen);
    game.StepSeconds(0.5f);
    Shoot("group_select_" + std::string(locale));
  }
}

// The damage flash at the height of the shake.
TEST_F(ScreenshotsTest, HurtShake) {
  game.OpenGame(1);
  if (engine::GameObject* lottery = engine::GameObject::Find("Canvas/Root/LotteryView")) lottery->SetActive(false);
  game.StartGame(3);
  game.StepSeconds(2);
  game.Dispatch(AppEventType::PlayHurtEffect);
  game.StepSeconds(0.08f);
  Shoot("hurt_shake");
}

// The three toggles, the danger hints' among them, in every language.
TEST_F(ScreenshotsTest, SettingsInEveryLanguage) {
  auto player = game.Get<PlayerManager>();
  for (std::string_view locale : Locale::Selectable) {
    player->ChangeLanguage(std::string(locale));
    game.Dispatch(AppEventType::SettingPanelOpen);
    game.StepSeconds(0.3f);
    Shoot("settings_" + std::string(locale));
  }
}

// Aliens of levels 3 to 7 around a level-5 avatar: the two above it carry the danger cue.
// Also worth a look through a grey filter.
TEST_F(ScreenshotsTest, DangerCue) {
  game.OpenGame(1);
  if (engine::GameObject* lottery = engine::GameObject::Find("Canvas/Root/LotteryView")) lottery->SetActive(false);
  game.StartGame(5);
  game.Step();
  auto spawner = game.Get<AlienViewCreater>();
  auto res = game.Get<ResManager>();
  const engine::Vector2 screen = engine::Canvas::screenSize();
  const engine::Vector2 places[] = {{0.25f, 0.72f}, {0.75f, 0.72f}, {0.25f, 0.45f}, {0.75f, 0.45f}, {0.5f, 0.58f}};
  for (int level = 3; level <= 7; ++level) {
    AlienView* alien = spawner->CreateAnimalView(level, res->GetAlienViewPar());
    ASSERT_NE(alien, nullptr);
    const engine::Vector2 at = places[level - 3];
    alien->transform().SetPosition({screen.x * at.x, screen.y * at.y, 0});
    alien->transform().SetLocalScale(game.Get<GameDefManager>()->GetAlienSize(level));
  }
  game.Get<MouseActionController>()->avatarTransform()->SetPosition({screen.x * 0.5f, screen.y * 0.2f, 0});
  game.Step(2);
  Shoot("danger_cue");
}

TEST_F(ScreenshotsTest, ScoringGuide) {
  game.Get<UIPopupManager>()->OpenPanel(PanelKeys::ScoreGuidePanel);
  game.StepSeconds(0.5f);
  Shoot("scoring_guide");
}

}  // namespace
