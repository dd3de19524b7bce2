/*
 * Builds the rating prompt and fills in the view's references: the two star pictures, the row of
 * star buttons and the two answer buttons. The pictures are loaded into the view before any star
 * is made, because each star starts out with the one in _normal_star. What a press does is left to
 * the view; no listener is added here.
 */
#include "ui/scoring/ScoringGuidePanelTemplate.h"

#include <string>

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UiKit.h"
#include "ui/scoring/ScoringGuidePanelView.h"

using engine::GameObject;

namespace {

constexpr float kStarSize = 100;
constexpr float kStarPitch = 108;

engine::Button* StarButton(engine::Transform& group, int index, const std::shared_ptr<engine::Sprite>& sprite) {
  // Centres the row on 0. With five stars, index 0 gives (0 - 2) * 108 = -216 and index 4 gives
  // 216, so the row spans 532 of the group's 560.
  const float x = (static_cast<float>(index) - (ScoringGuidePanelView::kStars - 1) / 2.0f) * kStarPitch;
  // Object names count from 1, so index 0 becomes "star1".
  GameObject* star = UiKit::Box("star" + std::to_string(index + 1), group, {kStarSize, kStarSize}, {x, 0});
  auto* image = star->AddComponent<engine::Image>();
  image->SetSprite(sprite);
  image->SetPreserveAspect(true);
  return star->AddComponent<engine::Button>();
}

}  // namespace

GameObject* ScoringGuidePanelTemplate::Build(engine::Transform* parent) {
  GameObject* root = GameObject::Create("ScoringGuidePanel", parent);
  auto* rect = root->AddComponent<engine::RectTransform>();
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetOffsets({0, 0}, {0, 0});
  auto* view = root->AddComponent<ScoringGuidePanelView>();
  view->_normal_star = engine::Resources::LoadSprite("UI/Star/full");
  view->_gray_star = engine::Resources::LoadSprite("UI/Star/grey");

  UiKit::Dim(root->transform());
  auto* panelImage = UiKit::Picture("panel", root->transform(), "UI/Kit/panel", {640, 780}, {0, 20});
  panelImage->SetPreserveAspect(false);
  engine::Transform& panel = panelImage->transform();

  engine::Text* title = UiKit::Label("title", panel, "rate.title", 56, {560, 110}, {0, 285});
  title->SetColor(UiKit::kTitleColour);
  title->SetWrap(true);
  engine::Text* body = UiKit::Label("body", panel, "rate.body", 36, {540, 150}, {0, 145});
  body->SetWrap(true);

  GameObject* stars = UiKit::Box("stars", panel, {560, kStarSize}, {0, 0});
  view->_starGroup = engine::Ref<engine::Transform>(stars->handle(), &stars->transform());
  engine::Button* made[ScoringGuidePanelView::kStars];
  for (int i = 0; i < ScoringGuidePanelView::kStars; ++i)
    made[i] = StarButton(stars->transform(), i, view->_normal_star);
  // The view has one field per star, so the array must hold at least five; star1 is the leftmost.
  view->star1 = made[0]->RefTo(made[0]);
  view->star2 = made[1]->RefTo(made[1]);
  view->star3 = made[2]->RefTo(made[2]);
  view->star4 = made[3]->RefTo(made[3]);
  view->star5 = made[4]->RefTo(made[4]);

  // The two answers stack with a gap of 16: this one ends at -222 and the next begins at -238.
  engine::Button* rate = UiKit::KitButton("rateBtn", panel, "green", {400, 124}, {0, -160});
  UiKit::Label("label", rate->transform(), "rate.rate", 48, {320, 80}, {0, 6});
  engine::Button* later = UiKit::KitButton("laterBtn", panel, "grey", {300, 104}, {0, -290});
  UiKit::Label("label", later->transform(), "rate.later", 40, {240, 70}, {0, 6});
  view->_rateUsBtn = rate->RefTo(rate);
  view->_laterBtn = later->RefTo(later);
  return root;
}
