/*
 * Builds the cheat panel's object tree in code and hands its buttons to the GmPanel component. The
 * root spans its parent and carries the component; the picture below it holds the title and
 * buttons, which are placed relative to that picture. The button references are stored last and
 * must be set before GmPanel::Init runs, because Init skips an empty one and that button would do
 * nothing.
 */
#include "dev/gm/GmPanelTemplate.h"

#include <string>

#include "dev/gm/GmPanel.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UiKit.h"

using engine::GameObject;

namespace {

engine::Text* PlainLabel(engine::Transform& parent, const std::string& text, float size, engine::Vector2 box) {
  GameObject* object = UiKit::Box("label", parent, box, {0, 4});
  auto* label = object->AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetBold(true);
  label->SetBestFit(true, UiKit::kMinFontSize);
  label->SetOutline(UiKit::kOutline, 3);
  // The text takes no pointer hits, so a press on the words is left to the button under them.
  label->SetRaycastTarget(false);
  return label;
}

engine::Button* ActionButton(engine::Transform& panel, const std::string& name, const std::string& colour,
                             const std::string& text, float y) {
  engine::Button* button = UiKit::KitButton(name, panel, colour, {500, 112}, {0, y});
  PlainLabel(button->transform(), text, 40, {440, 80});
  return button;
}

}  // namespace

GameObject* GmPanelTemplate::Build(engine::Transform* parent) {
  GameObject* root = GameObject::Create("GmPanel", parent);
  auto* rect = root->AddComponent<engine::RectTransform>();
  // Anchors at opposite corners with zero offsets make the root follow its parent's size.
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetOffsets({0, 0}, {0, 0});
  auto* view = root->AddComponent<GmPanel>();

  auto* panelImage = UiKit::Picture("panel", root->transform(), "UI/Kit/panel", {600, 560}, {0, -300});
  // The picture fills the whole 600 by 560 box instead of keeping its own proportions.
  panelImage->SetPreserveAspect(false);
  engine::Transform& panel = panelImage->transform();
  engine::Text* title = PlainLabel(panel, "GM", 56, {300, 80});
  title->rectTransform()->SetAnchoredPosition({0, 208});
  title->SetColor(UiKit::kTitleColour);

  engine::Button* quit = UiKit::IconButton("quitBtn", panel, "close", 76, {235, 215});
  // The buttons are 112 high and 130 apart, which leaves 18 between them. The numbers in the
  // labels are plain text: keep them equal to kUpgradeExp and kPropsPerPress.
  engine::Button* level = ActionButton(panel, "levelBtn", "green", "Level up: +1000 exp", 80);
  engine::Button* unlock = ActionButton(panel, "unlockBtn", "blue", "Unlock all missions", -50);
  engine::Button* prop = ActionButton(panel, "propBtn", "orange", "Drop 2 random props", -180);

  view->closeButton = quit->RefTo(quit);
  view->upgradeLevelBtn = level->RefTo(level);
  view->setMaxGroupBtn = unlock->RefTo(unlock);
  view->randomPropBtn = prop->RefTo(prop);
  return root;
}
