/*
 * Builds the start screen's object tree and gives the StartPanelView on its root the references it
 * works with. The stage for the animated aliens is created first, so the title, texts and buttons
 * added after it are drawn over it. Title and tap hint get endless tweens here, while clicks are
 * wired later by StartPanelView::Init, which needs the button references set by then.
 */
#include "ui/start/StartViewTemplate.h"

#include <string>

#include "engine/platform/Device.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "ui/UiKit.h"
#include "ui/start/StartPanelView.h"
#include "ui/start/StartViewAnimation.h"

using engine::GameObject;

namespace {

engine::Button* MenuButton(engine::Transform& parent, const std::string& name, const std::string& colour,
                           const std::string& icon, const std::string& code, engine::Vector2 position) {
  // Wide enough that the longest name ("Configurações") keeps clear of the icon.
  engine::Button* button = UiKit::KitButton(name, parent, colour, {344, 124}, position);
  // Inside the button the icon spans -151 to -93 and the label -87 to 159, so the two stay 6
  // apart.
  UiKit::Picture("icon", button->transform(), "UI/Icon/" + icon, {58, 58}, {-122, 6})->SetRaycastTarget(false);
  UiKit::Label("label", button->transform(), code, 40, {246, 70}, {36, 6});
  return button;
}

}  // namespace

GameObject* StartViewTemplate::Build(engine::Transform* parent) {
  GameObject* root = GameObject::Create("StartView", parent);
  auto* rect = root->AddComponent<engine::RectTransform>();
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetOffsets({0, 0}, {0, 0});
  // The transparent image covers the whole screen and gives the root an area to be touched, which
  // the full-screen tap button on the same object relies on.
  root->AddComponent<engine::Image>()->SetColor(engine::Color::clear());
  auto* view = root->AddComponent<StartPanelView>();

  GameObject* stage = UiKit::Stretch("StartViewAnimation", root->transform());
  // StartViewAnimation::Start finds the slots by the names "1" to "4", so both the numbering from
  // 1 and kSlots have to match. They are made before the component is added and are there whenever
  // it starts.
  for (int slot = 1; slot <= StartViewAnimation::kSlots; ++slot) {
    GameObject::Create(std::to_string(slot), &stage->transform());
  }
  auto* animation = stage->AddComponent<StartViewAnimation>();
  view->_startViewAnimation = animation->RefTo(animation);

  engine::Text* title = UiKit::Label("title", root->transform(), "game.title", 88, {700, 150}, {0, 420});
  title->SetColor(UiKit::kTitleColour);
  title->SetOutline(UiKit::kOutline, 6);
  // A loop count of -1 repeats without end, and Yoyo plays every second pass backwards: 1.2
  // seconds up to 1.06, then 1.2 seconds back.
  engine::Tweens::Scale(&title->gameObject(), 1.06f, 1.2f)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);

  engine::Text* best = UiKit::Label("best", root->transform(), "start.best", 40, {600, 64}, {0, 300});
  // The view fills in the number and hides this line while the best score is 0.
  view->bestText = best->RefTo(best);

  engine::Text* tap = UiKit::Label("tap", root->transform(), "start.tap", 52, {680, 90}, {0, 40});
  engine::UiTweens::Fade(tap, 0.35f, 0.8f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);

  // Each button is 344 wide and the centres lie 362 apart, which leaves a gap of 18 around the
  // middle of the screen.
  engine::Button* missions =
      MenuButton(root->transform(), "groupSelectBtn", "green", "play", "start.missions", {-181, -540});
  engine::Button* settings =
      MenuButton(root->transform(), "settingBtn", "blue", "settings", "start.settings", {181, -540});
  view->groupSelectBtn = missions->RefTo(missions);
  view->settingBtn = settings->RefTo(settings);

  // Development builds say which version they are, so a screenshot in a bug report does too.
  if (engine::Device::IsDevelopmentBuild()) {
    GameObject* corner = UiKit::Box("version", root->transform(), {220, 40}, {255, -647});
    auto* version = corner->AddComponent<engine::Text>();
    version->SetText("v" + engine::Device::ApplicationVersion());
    version->SetFontSize(24);
    // Aligned right, the text ends at the same place however long the version string is.
    version->SetAlignment(engine::HorizontalAlign::Right, engine::VerticalAlign::Middle);
    version->SetColor(engine::Color::FromRgba(0xffffffa0));
  }
  return root;
}
