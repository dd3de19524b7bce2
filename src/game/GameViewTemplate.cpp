#include "game/GameViewTemplate.h"

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/GameView.h"

namespace {

using engine::GameObject;
using engine::RectTransform;

constexpr float kShakeOverscan = 40;
constexpr float kSegmentWidth = 34;
constexpr float kSegmentGap = 6;
constexpr float kSegmentHeight = 12;
constexpr engine::Color kSegmentColor{0.35f, 0.9f, 0.4f, 1};

RectTransform* Stretched(GameObject* object) {
  auto* rect = object->AddComponent<RectTransform>();
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetOffsets({0, 0}, {0, 0});
  return rect;
}

GameObject* Build(engine::Transform* parent) {
  GameObject* root = GameObject::Create("GameView", parent);
  Stretched(root);

  // alienPar keeps no RectTransform: its scale is the zoom, and aliens sit at plain local
  // positions around the field's centre.
  GameObject::Create("alienPar", &root->transform());

  // Above the field's aliens and below the avatar; the avatar controller moves and sizes it.
  GameObject* halo = GameObject::Create(GameView::kHaloName, &root->transform());
  auto* haloImage = halo->AddComponent<engine::Image>();
  haloImage->SetSprite(engine::Resources::LoadSprite("Effect/Avatar/halo"));
  haloImage->SetRaycastTarget(false);
  halo->SetActive(false);

  GameObject* avatar = GameObject::Create("avatarAlien", &root->transform());
  GameObject* lifeBar = GameObject::Create("lifeBar", &avatar->transform());
  lifeBar->transform().SetLocalPosition({0, 90, 0});
  for (int i = 0; i < 3; ++i) {
    GameObject* segment = GameObject::Create("hp" + std::to_string(i), &lifeBar->transform());
    auto* rect = segment->AddComponent<RectTransform>();
    rect->SetSizeDelta({kSegmentWidth, kSegmentHeight});
    rect->SetAnchoredPosition({(static_cast<float>(i) - 1) * (kSegmentWidth + kSegmentGap), 0});
    auto* image = segment->AddComponent<engine::Image>();
    image->SetSprite(engine::Resources::LoadSprite("UI/White/rect"));
    image->SetColor(kSegmentColor);
  }

  GameObject::Create("basePlate", &root->transform());

  GameObject* red = GameObject::Create("redNotice", &root->transform());
  // Larger than the field by more than the shake moves it, so a shaking flash never shows its
  // edge.
  Stretched(red)->SetOffsets({-kShakeOverscan, -kShakeOverscan}, {kShakeOverscan, kShakeOverscan});
  auto* redImage = red->AddComponent<engine::Image>();
  redImage->SetSprite(engine::Resources::LoadSprite("UI/White/rect"));
  redImage->SetColor(GameView::kRedNoticeColor);
  red->SetActive(false);

  root->AddComponent<GameView>();
  return root;
}

}  // namespace

void GameViewTemplate::Register() { engine::Resources::RegisterTemplate(kPath, Build); }
