#include "game/GameViewTemplate.h"

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/GameView.h"

namespace {

using engine::GameObject;
using engine::RectTransform;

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

  GameObject* avatar = GameObject::Create("avatarAlien", &root->transform());
  GameObject* lifeBar = GameObject::Create("lifeBar", &avatar->transform());
  lifeBar->transform().SetLocalPosition({0, 90, 0});
  for (int i = 0; i < 3; ++i) {
    GameObject* segment = GameObject::Create("hp" + std::to_string(i), &lifeBar->transform());
    auto* rect = segment->AddComponent<RectTransform>();
    rect->SetSizeDelta({kSegmentWidth, kSegmentHeight});
    rect->SetAnchoredPosition({(static_cast<float>(i) - 1) * (kSegmentWidth + kSegmentGap), 0});
    segment->AddComponent<engine::Image>()->SetColor(kSegmentColor);
  }

  GameObject::Create("basePlate", &root->transform());

  GameObject* red = GameObject::Create("redNotice", &root->transform());
  Stretched(red);
  red->AddComponent<engine::Image>()->SetColor(GameView::kRedNoticeColor);
  red->SetActive(false);

  root->AddComponent<GameView>();
  return root;
}

}  // namespace

void GameViewTemplate::Register() { engine::Resources::RegisterTemplate(kPath, Build); }
