/*
 * Builds the revive screen's object tree and hands its parts to the view. The root carries both
 * the veil image and the GameFailView; the title, clock, hint and two buttons follow as children,
 * from back to front. The view's references are filled at the end and must be in place before its
 * Init, which skips a button it does not have.
 */
#include "ui/fail/GameFailViewTemplate.h"

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "i18n/I18nedText.h"
#include "ui/UiKit.h"
#include "ui/fail/GameFailView.h"

using engine::GameObject;

namespace {

// A text with a placeholder starts with a value, so it never shows the bare template.
void StartWith(engine::Text* text, zub::Value value) {
  // Sets MessageArgs directly, where the running countdown goes through SetParams; a text without
  // I18nedText is left alone.
  if (auto* i18n = text->gameObject().GetComponent<I18nedText>())
    i18n->MessageArgs = I18nedText::Args{std::move(value)};
}
// The shared centre of ring, circle, disc and number, which keeps them concentric when the clock
// is moved.
constexpr engine::Vector2 kClock{0, 215};
constexpr engine::Color kVeil{0.03f, 0.01f, 0.1f, 0.78f};
}  // namespace

GameObject* GameFailViewTemplate::Build(engine::Transform* parent) {
  GameObject* root = GameObject::Create("GameFailView", parent);
  auto* rect = root->AddComponent<engine::RectTransform>();
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetOffsets({0, 0}, {0, 0});
  auto* veil = root->AddComponent<engine::Image>();
  veil->SetSprite(engine::Resources::LoadSprite("UI/White/rect"));
  veil->SetColor(kVeil);
  auto* view = root->AddComponent<GameFailView>();
  engine::Transform& screen = root->transform();

  // The name must equal GameFailView::kTitleName, by which SetTitle finds this child. The picture
  // loaded here stays when the player's language has none.
  UiKit::Picture("title", screen, "UI/FailText/en", {560, 140}, {0, 460})->SetRaycastTarget(false);

  // Three stacked circles make the clock. Widths of 236, 228 and 184 leave a dark rim of 4 units
  // and a coloured band of 22 around the disc.
  engine::Image* ring = UiKit::Picture("ring", screen, "UI/White/circle", {236, 236}, kClock);
  ring->SetColor(engine::Color::FromRgba(0x0d0626ff));
  ring->SetRaycastTarget(false);
  engine::Image* circle = UiKit::Picture("circle", screen, "UI/White/circle", {228, 228}, kClock);
  circle->SetColor(UiKit::kTitleColour);
  // Only a filled image responds to the fill amount that RestartCircle animates.
  circle->SetType(engine::ImageType::Filled);
  circle->SetFillMethod(engine::FillMethod::Radial360);
  circle->SetFillOrigin(engine::ImageFill::kTop);
  circle->SetRaycastTarget(false);
  engine::Image* disc = UiKit::Picture("disc", screen, "UI/White/circle", {184, 184}, kClock);
  disc->SetColor(engine::Color::FromRgba(0x2a1a5cff));
  disc->SetRaycastTarget(false);

  // Made without UiKit::Label, so it has no I18nedText that could replace the number the view
  // writes.
  GameObject* number = UiKit::Box("remainTimeText", screen, {180, 176}, kClock);
  auto* seconds = number->AddComponent<engine::Text>();
  seconds->SetFontSize(112);
  seconds->SetBold(true);
  seconds->SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);
  seconds->SetOutline(UiKit::kOutline, 5);
  seconds->SetRaycastTarget(false);
  seconds->SetText("8");

  engine::Text* hint = UiKit::Label("hint", screen, "revive.countdown", 36, {660, 64}, {0, 60});

  engine::Button* revive = UiKit::KitButton("adReviewBtn", screen, "green", {480, 136}, {0, -400});
  UiKit::Picture("icon", revive->transform(), "UI/Icon/play", {64, 64}, {-170, 6})->SetRaycastTarget(false);
  UiKit::Label("label", revive->transform(), "revive.video", 44, {350, 80}, {36, 6});
  engine::Button* refuse = UiKit::KitButton("refuseBtn", screen, "grey", {360, 100}, {0, -550});
  UiKit::Label("label", refuse->transform(), "revive.nothanks", 36, {320, 70}, {0, 4});

  StartWith(hint, zub::Value(GameFailView::kReviewSeconds));
  view->remainTimeText = seconds->RefTo(seconds);
  view->circle = circle->RefTo(circle);
  view->hintText = hint->RefTo(hint);
  view->adReviewBtn = revive->RefTo(revive);
  view->refuseBtn = refuse->RefTo(refuse);
  return root;
}
