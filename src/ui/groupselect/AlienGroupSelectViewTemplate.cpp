/*
 * Builds the mission choice: a title, the two path pieces, three cards, and the confirm and back
 * buttons. Each card is put together by MissionCard, which calls CardAlien, Lock and Marker for
 * its layers and registers the card's item with the view. The view later finds these layers by
 * name or child position, so the names and the order of creation are part of how it works. Locks,
 * records and markers start hidden, and the view switches them on.
 */
#include "ui/groupselect/AlienGroupSelectViewTemplate.h"

#include <algorithm>
#include <string>

#include "art/AlienArt.h"
#include "art/AlienRig.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/SkeletonAnimation.h"
#include "i18n/I18nedText.h"
#include "ui/UiKit.h"
#include "ui/groupselect/AlienGroupSelectView.h"
#include "ui/groupselect/MissionRecordLine.h"
#include "ui/groupselect/MissionSelectItemView.h"

using engine::GameObject;

namespace {

constexpr engine::Vector2 kCardSize{620, 250};
// The centres are 310 apart and the cards 250 high, which leaves gaps of 60 for the path.
constexpr float kCardY[] = {330, 20, -290};
constexpr float kAlienBox = 200;
const engine::Color kGold = engine::Color::FromRgba(0xffd54aff);
const engine::Color kRecordColour = engine::Color::FromRgba(0xb9e4ffff);

// A flat rectangle of one colour that does not take presses, so it cannot get in the way of the
// button it lies on.
engine::Image* Plain(const std::string& name, engine::Transform& parent, engine::Vector2 size, engine::Vector2 position,
                     engine::Color colour) {
  auto* image = UiKit::Box(name, parent, size, position)->AddComponent<engine::Image>();
  image->SetSprite(engine::Resources::LoadSprite("UI/White/rect"));
  image->SetColor(colour);
  image->SetRaycastTarget(false);
  return image;
}

// Fits the rig into the square box and centres it. A rig from -100 to 300 across and 200 high has
// an extent of 400, so the scale is 0.5 and the shift in x is -50.
void CardAlien(engine::Transform& card, int group) {
  GameObject* holder = UiKit::Box("alien", card, {kAlienBox, kAlienBox}, {-190, 4});
  // Kept in a named variable because the reference below points into it.
  const auto held = art::AlienArt::Rig(group, AlienGroupSelectViewTemplate::kCardAlienLevel);
  const art::AlienRig& rig = *held;
  // The floor of 1 keeps the division below from meeting zero when a rig has no size.
  const float extent = std::max({rig.right - rig.left, rig.top - rig.bottom, 1.0f});
  const float scale = kAlienBox / extent;
  GameObject* skeleton = GameObject::Create("skeleton", &holder->transform());
  skeleton->transform().SetLocalScale(scale);
  skeleton->transform().SetLocalPosition({-(rig.left + rig.right) / 2 * scale, -(rig.bottom + rig.top) / 2 * scale, 0});
  auto* animation = skeleton->AddComponent<SkeletonAnimation>();
  animation->Build(group, AlienGroupSelectViewTemplate::kCardAlienLevel);
  // Only the chosen mission's alien moves.
  animation->Freeze();
}

// Covers the whole card with a dark veil and starts hidden; the view's ShowLocks decides which
// cards show it.
void Lock(engine::Transform& card, int missionId) {
  engine::Image* veil =
      Plain(AlienGroupSelectView::kLockName, card, kCardSize, {0, 0}, engine::Color::FromRgba(0x120726ec));
  engine::Transform& lock = veil->transform();
  engine::Text* locked = UiKit::Label("locked", lock, "group.locked", 46, {380, 64}, {60, 50});
  locked->SetColor(engine::Color::FromRgba(0xc8c8d8ff));
  engine::Text* unlock = UiKit::Label("unlock", lock, "group.unlock", 30, {400, 96}, {60, -32});
  unlock->SetWrap(true);
  // The message gets the number of the mission before this one: 2 on card 3. The component is used
  // without a check, so the label has to carry one.
  unlock->gameObject().GetComponent<I18nedText>()->MessageArgs =
      I18nedText::Args{zub::Value(static_cast<int32_t>(missionId - 1))};
  veil->gameObject().SetActive(false);
}

// Two levels are needed: the view looks up "selected" by name and switches its first child, so the
// frame and star must hang below "marker".
void Marker(engine::Transform& card) {
  GameObject* selected = UiKit::Box(AlienGroupSelectView::kSelectedName, card, kCardSize);
  GameObject* marker = UiKit::Box("marker", selected->transform(), kCardSize);
  // The frame is 636 by 266. Its side bars are centred at 318 and 10 wide, so their inner edge is
  // at 313, just 3 outside the card's edge at 310.
  const float w = kCardSize.x + 16;
  const float h = kCardSize.y + 16;
  const float bar = 10;
  Plain("top", marker->transform(), {w, bar}, {0, h / 2}, kGold);
  Plain("bottom", marker->transform(), {w, bar}, {0, -h / 2}, kGold);
  Plain("left", marker->transform(), {bar, h}, {-w / 2, 0}, kGold);
  Plain("right", marker->transform(), {bar, h}, {w / 2, 0}, kGold);
  engine::Image* star = UiKit::Picture("star", marker->transform(), "UI/Star/full", {84, 84}, {-w / 2 + 10, h / 2 - 6});
  star->SetRaycastTarget(false);
  // The star swells to 1.18 of its size and shrinks back, over and over.
  engine::Tweens::Scale(&star->gameObject(), 1.18f, 0.6f)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);
  marker->SetActive(false);
}

// The mission number must be 1 to 3, as it indexes kCardY.
engine::Button* MissionCard(engine::Transform& root, int missionId, AlienGroupSelectView& view) {
  GameObject* card =
      UiKit::Box("group" + std::to_string(missionId) + "Btn", root, kCardSize, {0, kCardY[missionId - 1]});
  auto* background = card->AddComponent<engine::Image>();
  background->SetSprite(engine::Resources::LoadSprite("UI/Kit/panel"));

  // Comes first because the view takes the card's child 0 as the alien's holder.
  CardAlien(card->transform(), missionId);
  engine::Text* label = UiKit::Label("label", card->transform(), "mission.label", 46, {320, 70}, {40, 50});
  label->SetColor(UiKit::kTitleColour);
  label->gameObject().GetComponent<I18nedText>()->MessageArgs =
      I18nedText::Args{zub::Value(static_cast<int32_t>(missionId))};
  UiKit::Label("name", card->transform(), "mission." + std::to_string(missionId), 38, {380, 70}, {50, -20});
  engine::Text* record = UiKit::Label(AlienGroupSelectView::kRecordName, card->transform(),
                                      MissionRecordLine::kNeverPlayedCode, 28, {400, 44}, {50, -84});
  record->SetColor(kRecordColour);
  record->SetBestFit(true, 18);
  // Hidden until the view's ShowRecords has a record service and finds the mission unlocked.
  record->gameObject().SetActive(false);

  // Each card starts with the same emblem; the view's Init puts in the one for the mission's
  // group.
  engine::Image* icon = UiKit::Picture("icon", card->transform(), "UI/Lottery/group1_2", {84, 84}, {236, 72});
  icon->SetRaycastTarget(false);
  auto* item = card->AddComponent<MissionSelectItemView>();
  item->icon = icon->RefTo(icon);
  // The place in this list stands for the mission: Init reads entry 0 as mission 1, so the cards
  // have to be built in ascending order.
  view._missionItemViews.push_back(item->RefTo(item));

  Lock(card->transform(), missionId);
  Marker(card->transform());
  return card->AddComponent<engine::Button>();
}

}  // namespace

GameObject* AlienGroupSelectViewTemplate::Build(engine::Transform* parent) {
  GameObject* root = GameObject::Create("AlienGroupSelectView", parent);
  auto* rect = root->AddComponent<engine::RectTransform>();
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetOffsets({0, 0}, {0, 0});
  auto* view = root->AddComponent<AlienGroupSelectView>();
  // Loaded in ascending order, so group 1 lands at index 0, where Init looks for it.
  for (int group = 1; group <= AlienGroupSelectView::kMissions; ++group) {
    view->_missionItemIconSprites.push_back(
        engine::Resources::LoadSprite("UI/Lottery/group" + std::to_string(group) + "_2"));
  }

  UiKit::Dim(root->transform(), 0.35f);
  // The title keeps clear of the back button in the corner.
  engine::Text* title = UiKit::Label("title", root->transform(), "group.title", 66, {500, 110}, {20, 565});
  title->SetColor(UiKit::kTitleColour);
  title->SetOutline(UiKit::kOutline, 5);

  // These are the lower edges of cards 1 and 2: 205 and -105.
  const float gapTop = kCardY[0] - kCardSize.y / 2;
  const float gapMid = kCardY[1] - kCardSize.y / 2;
  // Centred between the lower edge of card 1 at 205 and the upper edge of card 2 at 145, so at
  // 175. Being 110 long, it fills the gap of 60 and reaches 25 into each card.
  engine::Image* line2 =
      Plain("line2", root->transform(), {22, 110}, {0, (gapTop + kCardY[1] + kCardSize.y / 2) / 2}, kGold);
  // By the same sum between -105 and -165, the centre is at -135.
  engine::Image* line3 =
      Plain("line3", root->transform(), {22, 110}, {0, (gapMid + kCardY[2] + kCardSize.y / 2) / 2}, kGold);
  view->line2 = line2->RefTo(line2);
  view->line3 = line3->RefTo(line3);

  engine::Button* buttons[AlienGroupSelectView::kMissions];
  for (int missionId = 1; missionId <= AlienGroupSelectView::kMissions; ++missionId) {
    buttons[missionId - 1] = MissionCard(root->transform(), missionId, *view);
  }
  view->group1Btn = buttons[0]->RefTo(buttons[0]);
  view->group2Btn = buttons[1]->RefTo(buttons[1]);
  view->group3Btn = buttons[2]->RefTo(buttons[2]);

  engine::Button* confirm = UiKit::KitButton("confirmBtn", root->transform(), "green", {420, 136}, {0, -530});
  UiKit::Picture("icon", confirm->transform(), "UI/Icon/play", {64, 64}, {-130, 6})->SetRaycastTarget(false);
  UiKit::Label("label", confirm->transform(), "group.confirm", 52, {260, 90}, {30, 6});
  // A slighter pulse than the star's: at its height the button is 441 wide instead of 420.
  engine::Tweens::Scale(&confirm->gameObject(), 1.05f, 0.7f)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);
  view->confirmBtn = confirm->RefTo(confirm);
  engine::Button* back = UiKit::IconButton("backBtn", root->transform(), "back", 100, {-300, 575});
  view->backBtn = back->RefTo(back);
  return root;
}
