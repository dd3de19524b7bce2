// The back key on every screen, and a whole game played without a pointer.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "core/AppEventType.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "game/AlienView.h"
#include "game/MouseActionController.h"
#include "support/TestGame.h"
#include "ui/GameScreensTestSupport.h"
#include "ui/PanelKeys.h"
#include "ui/ScreenKeys.h"
#include "ui/UIPopupManager.h"

namespace {

using uitest::ScreensGame;
using E = AppEventType;

// Takes two frames, one with the key down and one with it up, so a second Press of the same key
// counts as a new press and not as a key still held.
void Press(TestGame& game, engine::Key key) {
  engine::Input::InjectKey(key, true);
  game.Step();
  engine::Input::InjectKey(key, false);
  game.Step();
}

// One screen and what the back key does there. The key's effect is checked twice: by whether the
// view is still shown, and by the events it caused.
struct BackCase {
  const char* screen;
  // Brings a freshly started game to the screen; an empty function stays on the start screen.
  std::function<void(ScreensGame&)> open;
  const char* view;  // the screen the key is pressed on
  bool closes;
  // Limits the comparison to these events. With an empty dispatched list, the row demands that
  // none of them was sent.
  std::vector<zub::EventKey> watched;
  std::vector<std::string> dispatched;
};

TEST(ScreenKeysTest, TheBackKeyDoesEachScreensOwnWayBack) {
  const std::vector<BackCase> cases{
      {"start: has none", [](ScreensGame&) {}, "StartView", false, {E::GameViewOpen, "BtnClick"}, {}},
      {"mission choice: back to the start",
       [](ScreensGame& g) { g.Dispatch(E::GroupSelectPanelOpen); },
       "AlienGroupSelectView",
       true,
       {E::GameViewOpen},
       {}},
      {"settings: closes",
       [](ScreensGame& g) { g.Dispatch(E::SettingPanelOpen); },
       "SettingView",
       true,
       {"BtnClick"},
       {"BtnClick"}},
      {"language: closes",
       [](ScreensGame& g) { g.Dispatch(E::LanguageChangeViewOpen); },
       "LanguageSelectView",
       true,
       {E::Setting_LocaleChanged},
       {}},
      {"lottery: has none",
       [](ScreensGame& g) { g.OpenGame(1); },
       "LotteryView",
       false,
       {E::AlienLevelSet, E::GameStarted},
       {}},
      {"play: pauses the way idling does",
       [](ScreensGame& g) { g.Play(); },
       "HallView",
       false,
       {E::GamePause, E::GamePauseViewOpen},
       {"GamePause", "GamePauseViewOpen"}},
      {"pause: resumes",
       [](ScreensGame& g) {
         g.Play();
         // Goes through the controller instead of dispatching the view's event, so the game is
         // really paused and can be resumed.
         g.Get<MouseActionController>()->RequestPause();
       },
       "GamePauseView",
       true,
       {E::GamePauseOver},
       {"GamePauseOver"}},
      {"revive: declines",
       [](ScreensGame& g) {
         g.Play();
         g.Dispatch(E::UserUpdateHp, -g.player().GetCurrentPlayer().currentHpCount);
       },
       "GameFailView",
       true,
       {E::GameOverViewOpen, E::GameReview},
       {"GameOverViewOpen"}},
      {"game over: home",
       [](ScreensGame& g) {
         g.Play();
         // The payload false means the game was lost and not completed.
         g.Dispatch(E::GameOverViewOpen, false);
       },
       "GameOverView",
       true,
       {E::ClearGameView, E::BackToStartView, E::GameOver},
       {"ClearGameView", "BackToStartView"}},
      {"rating prompt: later",
       [](ScreensGame& g) { g.Get<UIPopupManager>()->OpenPanel(PanelKeys::ScoreGuidePanel); },
       "ScoringGuidePanel",
       true,
       {"BtnClick"},
       {"BtnClick"}},
  };
  for (const BackCase& c : cases) {
    SCOPED_TRACE(c.screen);
    // A new game for each row, so no screen or record left by the row before can affect it.
    ScreensGame game;
    c.open(game);
    game.Step();
    ASSERT_TRUE(game.IsShown(c.view));
    const engine::GameObject* top = nullptr;
    engine::GameObject* found = nullptr;
    // Returns the entry for the screen on top and hands its object out through the pointer.
    // Comparing names makes sure that the key will reach the view the row means, not one lying
    // above or below it.
    const ScreenKeys::Screen* screen = ScreenKeys::TopScreen(&found);
    top = found;
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(top->name(), c.view);
    // Opening the screen dispatches events too; they are dropped here so that the names below come
    // from the key alone.
    game.ClearRecord();
    Press(game, engine::Key::Escape);
    EXPECT_EQ(game.IsShown(c.view), !c.closes);
    EXPECT_EQ(game.Names(c.watched), c.dispatched);
  }
}

TEST(ScreenKeysTest, ThePadsBackButtonsAreTheBackKeyToo) {
  for (engine::PadButton button : {engine::PadButton::B, engine::PadButton::Back}) {
    ScreensGame game;
    game.Dispatch(E::SettingPanelOpen);
    game.Step();
    // The button goes down and is not released: the press by itself has to close the screen.
    engine::Input::Inject(engine::PadEvent{engine::PadEvent::Kind::ButtonDown, 1, button});
    game.Step();
    EXPECT_FALSE(game.IsShown("SettingView"));
  }
}

// Where the avatar should head: the nearest alien that would hurt it.
std::optional<engine::Vector2> NearestThreat(MouseActionController& controller) {
  AlienView* me = controller.CurrentAvatarView();
  // Without an avatar there is nothing to measure from, and the caller then lets go of all keys.
  if (!me || !me->alien) return std::nullopt;
  const engine::Vector2 at = controller.avatarTransform()->position().xy();
  std::vector<engine::GameObject*> active;
  engine::Scene::Current()->CollectActive(active);
  std::optional<engine::Vector2> best;
  // Starts at the largest float so that the first candidate is accepted whatever its distance.
  float nearest = std::numeric_limits<float>::max();
  for (engine::GameObject* object : active) {
    auto* view = object->GetComponent<AlienView>();
    auto* body = object->GetComponent<engine::Collider2D>();
    // Keeps aliens strictly above the avatar's level: for an avatar of level 4, another 4 is
    // passed over and a 5 counts. Objects without a view, a collider or alien data are skipped
    // before their data is read.
    if (!view || !body || view->isAvatar || !view->alien || view->alien->level <= me->alien->level) continue;
    const engine::Vector2 p = body->worldCenter();
    if (const float d = engine::Vector2::Distance(p, at); d < nearest) {
      nearest = d;
      best = p;
    }
  }
  return best;
}

// The keys a player holds to run into `target`.
std::set<engine::Key> KeysTowards(engine::Vector2 from, engine::Vector2 target) {
  std::set<engine::Key> keys;
  const engine::Vector2 d = target - from;
  // Each axis is judged alone with a dead zone of 8 either way, so the avatar does not jitter
  // around its target. An offset of (20, -5) holds Right, (20, -30) holds Right and Down, and (3,
  // 3) holds nothing.
  if (d.x > 8) keys.insert(engine::Key::Right);
  if (d.x < -8) keys.insert(engine::Key::Left);
  if (d.y > 8) keys.insert(engine::Key::Up);
  if (d.y < -8) keys.insert(engine::Key::Down);
  return keys;
}

// False both for an object that does not exist and for one that is hidden, by itself or by a
// parent.
bool Shown(const char* path) {
  engine::GameObject* object = engine::GameObject::Find(std::string("Canvas/Root/") + path);
  return object && object->activeInHierarchy();
}

TEST(ScreenKeysTest, AWholeGameIsPlayedWithKeysFromTheStartScreenToGameOver) {
  TestGame game(4);
  game.Step(2);
  ASSERT_TRUE(Shown("StartView"));
  Press(game, engine::Key::Enter);
  auto* navigator = engine::FocusNavigator::Current();
  ASSERT_NE(navigator, nullptr);
  EXPECT_TRUE(navigator->ringVisible()) << "the first key shows the focus";
  // The first Enter brought up the focus ring; this one presses the focused button and leads on to
  // the lottery.
  Press(game, engine::Key::Enter);
  ASSERT_TRUE(Shown("LotteryView"));
  ASSERT_EQ(navigator->focused()->gameObject().name(), "passBtn");
  Press(game, engine::Key::Space);
  game.StepSeconds(1);
  ASSERT_EQ(game.Count(E::GameStarted), 1);

  // Pause and resume by keys, then steer into every bigger alien until the game is lost.
  Press(game, engine::Key::Escape);
  ASSERT_TRUE(Shown("GamePauseView"));
  Press(game, engine::Key::Enter);
  ASSERT_FALSE(Shown("GamePauseView"));
  auto controller = game.Get<MouseActionController>();
  std::set<engine::Key> held;
  // Ends when the avatar dies, or after 7200 rounds if it never does, in which case the assertion
  // below the loop reports it.
  for (int frame = 0; frame < 30 * 240 && !Shown("GameFailView"); ++frame) {
    if (Shown("GamePauseView")) {  // idle while nothing big was about
      Press(game, engine::Key::Enter);
      // Leaves held untouched, so it still matches the keys that are down when steering goes on.
      continue;
    }
    std::set<engine::Key> wanted;
    if (auto threat = NearestThreat(*controller))
      wanted = KeysTowards(controller->avatarTransform()->position().xy(), *threat);
    // Sends just the differences: keys no longer wanted go up, new ones go down, and a key in both
    // sets stays down without a second press. Going from {Right, Up} to {Right, Down} releases Up
    // and presses Down.
    for (engine::Key key : held)
      if (!wanted.contains(key)) engine::Input::InjectKey(key, false);
    for (engine::Key key : wanted)
      if (!held.contains(key)) engine::Input::InjectKey(key, true);
    held = wanted;
    game.Step();
  }
  // Injected keys stay down until released, and would otherwise still be steering on the screens
  // that follow.
  for (engine::Key key : held) engine::Input::InjectKey(key, false);
  ASSERT_TRUE(Shown("GameFailView")) << "the keys steered the avatar into its death";
  EXPECT_GE(game.Count(E::PlayHurtEffect), 1);

  Press(game, engine::Key::Escape);  // no revive
  ASSERT_TRUE(Shown("GameOverView"));
  game.StepSeconds(0.5f);
  Press(game, engine::Key::Escape);  // home
  game.Step();
  EXPECT_TRUE(Shown("StartView"));
  EXPECT_FALSE(Shown("GameOverView"));
  EXPECT_EQ(game.Count(E::BackToStartView), 1);
}

}  // namespace
