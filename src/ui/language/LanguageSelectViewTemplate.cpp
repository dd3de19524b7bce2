/*
 * Builds the language screen: a dimmed background, a panel with title and close button, and one
 * button per entry of LanguageSelectView::Buttons(), each stored in the view.
 */
#include "ui/language/LanguageSelectViewTemplate.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UiKit.h"
#include "ui/language/LanguageSelectView.h"

using engine::GameObject;

GameObject* LanguageSelectViewTemplate::Build(engine::Transform* parent) {
  GameObject* root = GameObject::Create("LanguageSelectView", parent);
  auto* rect = root->AddComponent<engine::RectTransform>();
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetOffsets({0, 0}, {0, 0});
  auto* view = root->AddComponent<LanguageSelectView>();

  UiKit::Dim(root->transform());
  auto* card = UiKit::Picture("panel", root->transform(), "UI/Kit/panel", {640, 1200});
  card->SetPreserveAspect(false);
  engine::Transform& panel = card->transform();
  // Kept clear of the close button; long translations shrink to fit.
  engine::Text* title = UiKit::Label("title", panel, "language.title", 54, {400, 100}, {-30, 505});
  title->SetColor(UiKit::kTitleColour);
  title->SetBestFit(true, 30);

  engine::Button* quit = UiKit::IconButton("quitBtn", panel, "close", 84, {250, 510});
  view->quitBtn = quit->RefTo(quit);

  // The rows are 104 high and 104 apart, so they touch: nine of them run from 437 down to -499. A
  // tenth would end at -603, past the panel's lower edge at -600.
  float y = 385;
  for (const auto& entry : LanguageSelectView::Buttons()) {
    engine::Button* button = UiKit::KitButton(std::string(entry.name), panel, "blue", {440, 104}, {0, y});
    UiKit::Label("label", button->transform(), "lang." + std::string(entry.locale), 40, {380, 70}, {0, 5});
    // Writes through the table's member pointer, so the button lands in the field that the view's
    // Init later wires.
    view->*entry.field = button->RefTo(button);
    y -= 104;
  }
  return root;
}
