/*
 * Drives the back key and the default focus from one table of screens. Update passes a back press
 * to DoBack, which asks TopScreen for the row of the screen drawn on top and then pauses the game,
 * clicks a button or does nothing. Awake hands PreferredFocus to the focus navigator, which uses
 * the same table to pick a button.
 */
#include "ui/ScreenKeys.h"

#include <exception>
#include <memory>

#include "ads/DemoAdsView.h"
#include "ads/DesktopAdScreen.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "game/MouseActionController.h"
#include "zub/ContextLocator.h"

namespace {

// Accepts the plain name or the name an instantiated copy carries: "GameView" matches "GameView"
// and "GameView(Clone)", but not "GameViewOld".
bool Names(const engine::GameObject& object, std::string_view view) {
  const std::string& name = object.name();
  return name == view || (name.starts_with(view) && name.substr(view.size()) == "(Clone)");
}

// The first active object of that name under `root`, depth first.
engine::Transform* FindActive(engine::Transform& root, std::string_view name) {
  for (engine::Transform* child : root.children()) {
    // An inactive child hides its whole subtree from the search, so a button inside a switched-off
    // group is not found.
    if (!child->gameObject().activeSelf()) continue;
    if (child->gameObject().name() == name) return child;
    if (engine::Transform* found = FindActive(*child, name)) return found;
  }
  return nullptr;
}

std::shared_ptr<MouseActionController> Controller() {
  try {
    return ContextLocator::GetInstance<MouseActionController>();
  } catch (const std::exception&) {
    return nullptr;  // no game context: nothing to pause
  }
}

}  // namespace

// Built once and kept for the life of the program, so the row pointers TopScreen returns stay
// valid.
const std::vector<ScreenKeys::Screen>& ScreenKeys::Table() {
  static const std::vector<Screen> table{
      {"StartView", Back::None, "", ""},
      {"AlienGroupSelectView", Back::PressButton, "backBtn", "confirmBtn"},
      {"SettingView", Back::PressButton, "quitBtn", ""},
      {"LanguageSelectView", Back::PressButton, "quitBtn", ""},
      // The lottery decides how a game starts; leaving it is not a choice it offers.
      {"LotteryView", Back::None, "", "passBtn"},
      {"GameView", Back::PauseGame, "", ""},
      {"HallView", Back::PauseGame, "", ""},
      // Back on the pause screen is the tap that resumes.
      {"GamePauseView", Back::PressButton, "", ""},
      {"GameFailView", Back::PressButton, "refuseBtn", ""},
      {"GameOverView", Back::PressButton, "returnBtn", "continueGameBtn"},
      {"ScoringGuidePanel", Back::PressButton, "laterBtn", ""},
      {DesktopAdScreen::kName, Back::PressButton, DesktopAdScreen::kCloseButtonName, DesktopAdScreen::kCloseButtonName},
      // The demo provider's ad holds every key while it plays.
      {DemoAdsView::kRewardedAreaName, Back::None, "", ""},
  };
  return table;
}

const ScreenKeys::Screen* ScreenKeys::TopScreen(engine::GameObject** object) {
  engine::Scene* scene = engine::Scene::Current();
  if (!scene) return nullptr;
  std::vector<engine::GameObject*> active;
  scene->CollectActive(active);
  // Active objects come in drawing order, so the last screen found is drawn over the others.
  const Screen* top = nullptr;
  // Later matches overwrite earlier ones: with GameView, HallView and GamePauseView active in that
  // order, the GamePauseView row wins. The caller's object is written only on a match, always
  // together with the row.
  for (engine::GameObject* candidate : active) {
    for (const Screen& screen : Table()) {
      if (!Names(*candidate, screen.view)) continue;
      top = &screen;
      if (object) *object = candidate;
    }
  }
  return top;
}

bool ScreenKeys::DoBack() {
  engine::GameObject* object = nullptr;
  const Screen* screen = TopScreen(&object);
  if (!screen) return false;
  switch (screen->back) {
    case Back::None:
      return false;
    case Back::PauseGame: {
      std::shared_ptr<MouseActionController> controller = Controller();
      // While stopMoving is set no further pause is requested, and the key counts as unused.
      if (!controller || controller->stopMoving) return false;
      controller->RequestPause();
      return true;
    }
    case Back::PressButton: {
      // An empty backButton means the screen's own object must carry the Button, as in the
      // GamePauseView row.
      engine::Transform* target =
          screen->backButton.empty() ? &object->transform() : FindActive(object->transform(), screen->backButton);
      auto* button = target ? target->gameObject().GetComponent<engine::Button>() : nullptr;
      // Click is called from code here, so the interactable state is checked first; a disabled
      // button leaves the key without effect.
      if (!button || !button->IsInteractable()) return false;
      button->Click();
      return true;
    }
  }
  return false;
}

// Candidates form the outer loop, so their order decides, not the table's: the first button that
// any row names is taken, whichever screen that row belongs to.
engine::Button* ScreenKeys::PreferredFocus(const std::vector<engine::Button*>& candidates) {
  for (engine::Button* button : candidates) {
    for (const Screen& screen : Table()) {
      // Rows without a focus button are skipped, or their empty name would match a button whose
      // object has no name.
      if (!screen.focusButton.empty() && button->gameObject().name() == screen.focusButton) return button;
    }
  }
  return nullptr;
}

void ScreenKeys::Awake() {
  // The navigator must already sit on this object when Awake runs; without one, no chooser is set
  // and the back key still works.
  if (auto* navigator = gameObject().GetComponent<engine::FocusNavigator>())
    navigator->SetDefaultChooser(PreferredFocus);
}

void ScreenKeys::Update() {
  if (engine::Input::Navigated(engine::NavCommand::Back)) DoBack();
}
