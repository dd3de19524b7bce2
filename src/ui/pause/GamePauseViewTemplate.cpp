/*
 * Builds the pause screen as one veil that covers its parent and carries both the button and the
 * view. The disc, sign and texts are laid out around the centre, and the caller gets the root
 * back.
 */
#include "ui/pause/GamePauseViewTemplate.h"

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "ui/UiKit.h"
#include "ui/pause/GamePauseView.h"

using engine::GameObject;

namespace {
constexpr engine::Color kPauseVeil{0.03f, 0.01f, 0.1f, 0.6f};
}

GameObject* GamePauseViewTemplate::Build(engine::Transform* parent) {
  GameObject* root = GameObject::Create("GamePauseView", parent);
  auto* rect = root->AddComponent<engine::RectTransform>();
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetOffsets({0, 0}, {0, 0});
  auto* veil = root->AddComponent<engine::Image>();
  veil->SetSprite(engine::Resources::LoadSprite("UI/White/rect"));
  veil->SetColor(kPauseVeil);
  // GamePauseView::Init looks for this button on the same object and would add its own if it found
  // none.
  root->AddComponent<engine::Button>();
  root->AddComponent<GamePauseView>();
  engine::Transform& screen = root->transform();

  engine::Image* disc = UiKit::Picture("icon", screen, "UI/White/circle", {230, 230}, {0, 170});
  disc->SetColor(engine::Color::FromRgba(0x2a1a5cdd));
  // Keeps the disc from catching a press meant for the veil behind it.
  disc->SetRaycastTarget(false);
  UiKit::Picture("sign", disc->transform(), "UI/Icon/pause", {130, 130})->SetRaycastTarget(false);

  engine::Text* title = UiKit::Label("title", screen, "pause.title", 84, {660, 120}, {0, -20});
  title->SetColor(UiKit::kTitleColour);
  title->SetOutline(UiKit::kOutline, 6);
  engine::Text* tap = UiKit::Label("tap", screen, "pause.tap", 50, {680, 80}, {0, -150});
  // Fades to 0.35 and back, 0.8 seconds each way, without end.
  engine::UiTweens::Fade(tap, 0.35f, 0.8f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
  return root;
}
