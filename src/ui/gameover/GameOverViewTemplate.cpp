/*
 * Builds the results card as a tree of objects under the given parent and hands the parts that
 * change later to the view. Build adds the view component to the root first, then lays out the
 * card's texts and buttons at fixed positions, and only at the end stores references to them in
 * the view's fields. Small helpers make the parts that recur: number texts, buttons with an icon
 * and a label, and references to bare transforms.
 */
#include "ui/gameover/GameOverViewTemplate.h"

#include <string>

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "i18n/I18nedText.h"
#include "ui/UiKit.h"
#include "ui/gameover/GameOverView.h"

using engine::GameObject;

namespace {

// A text with a placeholder starts with a value, so it never shows the bare template.
void GameOverStartWith(engine::Text* text, zub::Value value) {
  // A text without the translation component is left as it is.
  if (auto* i18n = text->gameObject().GetComponent<I18nedText>())
    i18n->MessageArgs = I18nedText::Args{std::move(value)};
}

constexpr engine::Color kGameOverVeil{0.03f, 0.01f, 0.1f, 0.72f};
constexpr engine::Color kNewBest = engine::Color::FromRgba(0x9cff7aff);

// Pairs the owning object's handle with the transform's address, where the other parts make their
// reference through RefTo.
engine::Ref<engine::Transform> TRef(engine::Transform& transform) {
  return {transform.gameObject().handle(), &transform};
}

// A plain text with no translation component, since digits are set directly. Best fit shrinks a
// long number down to kMinFontSize, so it stays inside its box.
engine::Text* Number(const std::string& name, engine::Transform& parent, float fontSize, engine::Vector2 size,
                     engine::Vector2 position) {
  GameObject* object = UiKit::Box(name, parent, size, position);
  auto* text = object->AddComponent<engine::Text>();
  text->SetFontSize(fontSize);
  text->SetBold(true);
  text->SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);
  text->SetBestFit(true, UiKit::kMinFontSize);
  text->SetOutline(UiKit::kOutline, 4);
  text->SetRaycastTarget(false);
  text->SetText("0");
  return text;
}

engine::Button* IconLabelButton(const std::string& name, engine::Transform& parent, const std::string& colour,
                                const std::string& icon, const std::string& code, engine::Vector2 size,
                                engine::Vector2 position) {
  engine::Button* button = UiKit::KitButton(name, parent, colour, size, position);
  // The icon's centre sits 62 in from the left edge: -158 on a button 440 wide.
  const float iconX = -size.x / 2 + 62;
  UiKit::Picture("icon", button->transform(), "UI/Icon/" + icon, {58, 58}, {iconX, 6})->SetRaycastTarget(false);
  // The label gives up 150 of the width and shifts right by 36. At 440 wide it spans -109 to 181,
  // while the icon ends at -129; the gap of 20 is the same at any width.
  UiKit::Label("label", button->transform(), code, 44, {size.x - 150, 76}, {36, 6});
  return button;
}

}  // namespace

GameObject* GameOverViewTemplate::Build(engine::Transform* parent) {
  GameObject* root = GameObject::Create("GameOverView", parent);
  auto* rect = root->AddComponent<engine::RectTransform>();
  // Anchors at opposite corners with zero offsets stretch the root over its parent, whatever the
  // parent's size.
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetOffsets({0, 0}, {0, 0});
  auto* veil = root->AddComponent<engine::Image>();
  veil->SetSprite(engine::Resources::LoadSprite("UI/White/rect"));
  veil->SetColor(kGameOverVeil);
  auto* view = root->AddComponent<GameOverView>();

  engine::Image* card = UiKit::Picture("panel", root->transform(), "UI/Kit/panel", {650, 900}, {0, 60});
  card->SetPreserveAspect(false);
  engine::Transform& panel = card->transform();

  engine::Text* evo = UiKit::Label("evotitle", panel, "over.complete", 66, {580, 100}, {0, 352});
  evo->SetColor(UiKit::kTitleColour);
  // Both titles share one spot, so showing one calls for hiding the other.
  engine::Text* plain = UiKit::Label("defaultTitle", panel, "over.title", 72, {580, 100}, {0, 352});
  plain->SetColor(UiKit::kTitleColour);
  engine::Text* level = UiKit::Label("levelText", panel, "over.level", 44, {500, 64}, {0, 262});
  UiKit::Label("scoreLabel", panel, "over.score", 36, {500, 56}, {0, 196});

  // Inside the button the score box spans 2 to 74 in height and the caption -56 to -4, which
  // leaves 6 between them.
  engine::Button* scoreBtn = UiKit::KitButton("adScoreBtn", panel, "orange", {420, 170}, {0, 76});
  // Clear of the caption even at the height of the pulse.
  engine::Text* score = Number("text", scoreBtn->transform(), 66, {340, 72}, {0, 38});
  score->SetColor(engine::Color::white());
  // The badge promises an ad; the caption says what the button does after it.
  UiKit::Label("purpose", scoreBtn->transform(), "over.adscore", 30, {380, 52}, {0, -30});
  // Reaches past the button's top right corner, by 5 to the side and 8 upwards.
  UiKit::Picture("ad", scoreBtn->transform(), "UI/Prop/ad", {54, 54}, {188, 66})->SetRaycastTarget(false);

  engine::Text* newBest = UiKit::Label("newBest", panel, "over.newbest", 36, {420, 54}, {0, -34});
  newBest->SetColor(kNewBest);
  UiKit::Label("bestLabel", panel, "over.best", 34, {500, 56}, {0, -92});
  engine::Text* best = Number("maxScoreText", panel, 50, {400, 64}, {0, -152});
  best->SetColor(UiKit::kTitleColour);

  engine::Button* next =
      IconLabelButton("continueGameBtn", panel, "green", "play", "over.continue", {440, 124}, {0, -290});
  // A child of the root, not of the card: the card ends at -390 and this button's top is at -449.
  engine::Button* home =
      IconLabelButton("returnBtn", root->transform(), "blue", "home", "over.home", {410, 112}, {0, -505});

  GameOverStartWith(level, zub::Value(1));
  view->evotitle = TRef(evo->transform());
  view->defaultTitle = TRef(plain->transform());
  view->levelText = level->RefTo(level);
  view->currentScoreText = score->RefTo(score);
  view->maxScoreText = best->RefTo(best);
  view->newBestNotice = TRef(newBest->transform());
  view->adScoreBtn = scoreBtn->RefTo(scoreBtn);
  view->continueGameBtn = next->RefTo(next);
  view->returnBtn = home->RefTo(home);
  return root;
}
