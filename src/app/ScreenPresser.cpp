/*
 * Finds active objects by name and presses them by injecting input and stepping the engine. Each
 * press or key takes two engine steps, so game time moves on during the call and the screens may
 * have changed when it returns.
 */
#include "app/ScreenPresser.h"

#include <vector>

#include "ads/DemoAdsView.h"
#include "ads/DesktopAdScreen.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"

namespace {

// An inactive object hides its whole subtree. Children are pushed in reverse so that the first is
// visited first, and the starting object itself can match.
engine::GameObject* Search(engine::Transform& from, const std::string& name) {
  std::vector<engine::Transform*> stack{&from};
  while (!stack.empty()) {
    engine::Transform* t = stack.back();
    stack.pop_back();
    engine::GameObject& o = t->gameObject();
    if (!o.activeSelf()) continue;
    if (o.name() == name) return &o;
    const auto& children = t->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

}  // namespace

engine::GameObject* ScreenPresser::FindActive(const std::string& name) {
  engine::Scene* scene = engine::Scene::Current();
  if (!scene) return nullptr;
  for (engine::Transform* root : scene->roots()) {
    if (engine::GameObject* found = Search(*root, name)) return found;
  }
  return nullptr;
}

// Looks only under the first active view of that name, even if another one holds the child.
engine::GameObject* ScreenPresser::FindIn(const std::string& view, const std::string& child) {
  engine::GameObject* v = FindActive(view);
  return v ? Search(v->transform(), child) : nullptr;
}

bool ScreenPresser::Press(engine::GameObject& target) {
  auto* rect = target.GetComponent<engine::RectTransform>();
  if (!rect) return false;
  engine::Vector2 corners[4];
  rect->GetWorldCorners(corners);
  // Corners 0 and 2 lie opposite each other. The centre is fixed before stepping, so the release
  // hits the same point even if the press moves the target.
  engine::Vector2 centre = (corners[0] + corners[2]) * 0.5f;
  engine::Input::InjectDown(centre);
  _engine.Step();
  engine::Input::InjectUp(centre);
  _engine.Step();
  return true;
}

bool ScreenPresser::PressIn(const std::string& view, const std::string& button) {
  // An empty button name presses the view itself.
  engine::GameObject* target = button.empty() ? FindActive(view) : FindIn(view, button);
  return target && Press(*target);
}

void ScreenPresser::PressKey(engine::Key key) {
  engine::Input::InjectKey(key, true);
  _engine.Step();
  engine::Input::InjectKey(key, false);
  _engine.Step();
}

bool ScreenPresser::AdShowing() {
  return FindActive(DesktopAdScreen::kName) != nullptr ||
         FindIn(DemoAdsView::kName, DemoAdsView::kRewardedAreaName) != nullptr;
}

bool ScreenPresser::CloseAd() { return PressIn(DesktopAdScreen::kName, DesktopAdScreen::kCloseButtonName); }
