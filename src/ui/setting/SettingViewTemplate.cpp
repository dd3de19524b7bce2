/*
 * Builds the object tree of the settings screen and hands its five buttons to the SettingView on
 * the root. Build makes the root, the dimmed backdrop and the card, then stacks three toggle rows
 * and two labelled buttons on the card from top to bottom. It attaches no click handler and picks
 * no toggle state: SettingView does both, and finds the halves of a switch by the child names
 * given here.
 */
#include "ui/setting/SettingViewTemplate.h"

#include <string>
#include <tuple>

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UiKit.h"
#include "ui/setting/SettingView.h"

using engine::GameObject;

namespace {

// One setting on two lines: its name over its state, the switch at the right. The name and
// the state never share a line, so neither runs into the other in any language
// ("Vibração" over "Desligado"). The whole row is the toggle's hit area.
engine::Button* ToggleRow(engine::Transform& panel, const std::string& rowName, const std::string& icon,
                          const std::string& code, const std::string& buttonName, float y) {
  GameObject* row = UiKit::Box(rowName, panel, {540, 130}, {0, y});
  auto* strip = row->AddComponent<engine::Image>();
  strip->SetSprite(engine::Resources::LoadSprite("UI/White/rect"));
  strip->SetColor(engine::Color::FromRgba(0xffffff1a));
  UiKit::Picture("icon", row->transform(), "UI/Icon/" + icon, {72, 72}, {-222, 0})->SetRaycastTarget(false);
  constexpr engine::Vector2 kTextBox{300, 58};
  // Measured from box centres, the text runs from -180 to 120, between the icon, which ends at
  // -186, and the switch, which begins at 134. Upwards the name takes 1 to 59 and the state -59 to
  // -1, so the two lines do not touch.
  constexpr float kTextX = -30;
  engine::Text* label = UiKit::Label("label", row->transform(), code, 40, kTextBox, {kTextX, 30});
  label->SetAlignment(engine::HorizontalAlign::Left, engine::VerticalAlign::Middle);

  GameObject* toggle = UiKit::Box(buttonName, row->transform(), {540, 130}, {0, 0});
  auto* hit = toggle->AddComponent<engine::Image>();
  hit->SetSprite(engine::Resources::LoadSprite("UI/White/rect"));
  // Fully transparent: the image is there to give the button its touch area, and the strip, icon
  // and name stay visible through it.
  hit->SetColor(engine::Color::clear());
  // Both switch pictures share one place, and so do both state texts below; they rely on
  // SettingView::ShowToggleState to leave one of each pair showing. The names must match the ones
  // it looks up.
  UiKit::Picture("on", toggle->transform(), "UI/Toggle/on", {124, 64}, {196, 0})->SetRaycastTarget(false);
  UiKit::Picture("off", toggle->transform(), "UI/Toggle/off", {124, 64}, {196, 0})->SetRaycastTarget(false);
  for (const auto& [name, message, colour] :
       {std::tuple{"on_text", "settings.on", 0x9cff7affu}, std::tuple{"off_text", "settings.off", 0xc8c8d8ffu}}) {
    engine::Text* state = UiKit::Label(name, toggle->transform(), message, 32, kTextBox, {kTextX, -30});
    state->SetAlignment(engine::HorizontalAlign::Left, engine::VerticalAlign::Middle);
    state->SetColor(engine::Color::FromRgba(colour));
  }
  return toggle->AddComponent<engine::Button>();
}

engine::Button* LabelledButton(engine::Transform& panel, const std::string& name, const std::string& colour,
                               const std::string& code, const std::string& icon, float y) {
  engine::Button* button = UiKit::KitButton(name, panel, colour, {420, 120}, {0, y});
  float labelX = 0;
  // Without an icon the label stays centred; with one it moves 30 to the right.
  if (!icon.empty()) {
    UiKit::Picture("icon", button->transform(), "UI/Icon/" + icon, {60, 60}, {-140, 6})->SetRaycastTarget(false);
    labelX = 30;
  }
  UiKit::Label("label", button->transform(), code, 42, {300, 80}, {labelX, 6});
  return button;
}

}  // namespace

GameObject* SettingViewTemplate::Build(engine::Transform* parent) {
  GameObject* root = GameObject::Create("SettingView", parent);
  auto* rect = root->AddComponent<engine::RectTransform>();
  // Anchors in opposite corners with zero offsets make the root fill its parent at any size.
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetOffsets({0, 0}, {0, 0});
  auto* view = root->AddComponent<SettingView>();

  UiKit::Dim(root->transform());
  engine::Transform& panel = UiKit::Picture("panel", root->transform(), "UI/Kit/panel", {620, 900})->transform();
  // The card fills its 620 by 900 box even if the sprite has other proportions.
  panel.gameObject().GetComponent<engine::Image>()->SetPreserveAspect(false);
  engine::Text* title = UiKit::Label("title", panel, "settings.title", 64, {520, 100}, {0, 355});
  title->SetColor(UiKit::kTitleColour);

  // Rows are 130 high with centres 145 apart, which leaves gaps of 15. The last row ends at -140
  // and the language button, 120 high, begins at -155, so the same gap follows it.
  engine::Button* audio = ToggleRow(panel, "soundRow", "sound", "settings.sound", "audioBtn", 215);
  engine::Button* shake = ToggleRow(panel, "vibrationRow", "vibration", "settings.vibration", "shakeBtn", 70);
  engine::Button* danger = ToggleRow(panel, "dangerRow", "danger", "settings.danger", "dangerBtn", -75);
  engine::Button* language = LabelledButton(panel, "languageBtn", "blue", "settings.language", "language", -215);
  engine::Button* quit = LabelledButton(panel, "quitBtn", "orange", "settings.close", "", -345);

  // Set these before SettingView::Init runs, since Init wires just the buttons it finds set.
  view->audioBtn = audio->RefTo(audio);
  view->shakeBtn = shake->RefTo(shake);
  view->dangerBtn = danger->RefTo(danger);
  view->languageBtn = language->RefTo(language);
  view->quitBtn = quit->RefTo(quit);
  return root;
}
