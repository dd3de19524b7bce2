/*
 * Builds the HUD's object tree in code and hands its parts to the HallView component on the root.
 * Build makes the root, adds the view, then fills the tree through the small helpers, storing
 * references in the view as it goes. HallView finds some children by name or index instead, so
 * "alienSprite", "levelSprite", "useBtn", "remainCount" and the order of the hit-point pictures
 * must match what it looks up. The notices, the combo group and the wave banner start inactive
 * until the view shows them.
 */
#include "ui/hall/HallViewTemplate.h"

#include <string>

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/PlayField.h"
#include "i18n/I18nedText.h"
#include "ui/UiKit.h"
#include "ui/hall/HallView.h"

using engine::GameObject;

namespace {

// A text with a placeholder starts with a value, so it never shows the bare template.
void HallStartWith(engine::Text* text, zub::Value value) {
  if (auto* i18n = text->gameObject().GetComponent<I18nedText>())
    i18n->MessageArgs = I18nedText::Args{std::move(value)};
}

constexpr engine::Color kStrip = engine::Color::FromRgba(0x1a0b3ca6);
constexpr engine::Color kCountdown = engine::Color::FromRgba(0xfff3b0ff);
constexpr engine::Color kCombo = engine::Color::FromRgba(0xff9a3cff);

engine::Image* Backdrop(const std::string& name, engine::Transform& parent, engine::Vector2 size,
                        engine::Vector2 position, engine::Color colour) {
  engine::Image* image = UiKit::Picture(name, parent, "UI/White/rect", size, position);
  image->SetPreserveAspect(false);
  image->SetColor(colour);
  image->SetRaycastTarget(false);
  return image;
}

engine::Ref<engine::Transform> HallRef(engine::Transform& transform) {
  return {transform.gameObject().handle(), &transform};
}

// Takes the picture out of touch handling, so a touch meant for the field or the bomb button is
// not caught by it.
engine::Image* Still(engine::Image* image) {
  image->SetRaycastTarget(false);
  return image;
}

// Makes a text without I18nedText, for values the view writes whole, such as "x2" or "01:00".
engine::Text* Plain(const std::string& name, engine::Transform& parent, const std::string& text, float fontSize,
                    engine::Vector2 size, engine::Vector2 position) {
  GameObject* object = UiKit::Box(name, parent, size, position);
  auto* label = object->AddComponent<engine::Text>();
  label->SetFontSize(fontSize);
  label->SetBold(true);
  label->SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);
  label->SetBestFit(true, UiKit::kMinFontSize);
  label->SetOutline(UiKit::kOutline, 3);
  label->SetRaycastTarget(false);
  label->SetText(text);
  return label;
}

engine::Transform& LevelSlot(const std::string& name, engine::Transform& parent, engine::Vector2 position) {
  engine::Transform& slot = UiKit::Box(name, parent, {140, 140}, position)->transform();
  Still(UiKit::Picture("halo", slot, "UI/White/circle", {136, 136}))->SetColor(engine::Color::FromRgba(0xffffff26));
  // Hidden until the game's first level is known: an image without a picture is not drawn.
  engine::Image* alien = Still(UiKit::Picture("alienSprite", slot, "UI/Level/1", {124, 124}));
  alien->SetSprite(nullptr);
  alien->SetEnabled(false);
  // Centred on the slot's lower edge, 70 below the middle; the 64 by 64 size lasts until
  // SetLevelPictures switches to a sprite's native size.
  Still(UiKit::Picture("levelSprite", slot, "UI/Level/1", {64, 64}, {0, -70}));
  return slot;
}

engine::Transform& PropNotice(const std::string& name, engine::Transform& parent, const std::string& icon,
                              const std::string& code, engine::Vector2 position, engine::Text*& time) {
  // The name may take two lines ("Chế độ / khổng lồ"); the countdown sits under it.
  GameObject* notice = UiKit::Box(name, parent, {270, 150}, position);
  Backdrop("bg", notice->transform(), {270, 150}, {0, 0}, kStrip);
  Still(UiKit::Picture("icon", notice->transform(), "UI/Prop/" + icon, {80, 80}, {-87, 0}));
  engine::Text* label = UiKit::Label("label", notice->transform(), code, 30, {176, 90}, {40, 27});
  label->SetWrap(true);
  label->SetColor(UiKit::kTitleColour);
  // Handed back through the reference, because the view writes the countdown into it; "01:00"
  // stands until the first tick.
  time = Plain("time", notice->transform(), "01:00", 40, {176, 56}, {40, -44});
  time->SetColor(kCountdown);
  notice->SetActive(false);
  return notice->transform();
}

}  // namespace

GameObject* HallViewTemplate::Build(engine::Transform* parent) {
  GameObject* root = GameObject::Create("HallView", parent);
  auto* rect = root->AddComponent<engine::RectTransform>();
  // Anchors at opposite corners with zero offsets make the root cover its parent at whatever size
  // that has.
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetOffsets({0, 0}, {0, 0});
  auto* view = root->AddComponent<HallView>();
  engine::Transform& hud = root->transform();

  // The panel ends where the play field begins: the avatar and the aliens stay below it.
  const float panelHeight = PlayField::kHalfHeight - PlayField::kTop;
  // Centred half its height above kTop, the strip runs from kTop up to kHalfHeight.
  Backdrop("topBar", hud, {750, panelHeight}, {0, PlayField::kTop + panelHeight / 2}, kStrip);

  // Every text box of the HUD is tall enough for a Thai line at the kit's smallest size, and
  // no two of them meet, in any language.
  engine::Transform& current = LevelSlot("currentLevel", hud, {-290, 540});
  engine::Transform& target = LevelSlot("targetLevel", hud, {290, 540});
  // Over the slot and pulled in from the edge, so a long word stays on the screen.
  UiKit::Label("next", target, "hud.next", 30, {196, 54}, {-22, 100});
  view->currentLevelTrans = HallRef(current);
  view->targetLevelTrans = HallRef(target);

  engine::Text* score = UiKit::Label("scoreText", hud, "hud.exp", 44, {330, 62}, {0, 620});
  score->SetColor(UiKit::kTitleColour);
  engine::Text* rank = UiKit::Label("rankText", hud, "hud.evo", 34, {330, 56}, {0, 560});
  HallStartWith(score, zub::Value(0));
  HallStartWith(rank, zub::Value("0.00"));
  view->expPrecentText = score->RefTo(score);
  view->rankText = rank->RefTo(rank);

  engine::Transform& bar = UiKit::Box("expBar", hud, {400, 40}, {0, 508})->transform();
  engine::Image* frame = Still(UiKit::Picture("frame", bar, "UI/Exp/frame", {400, 40}));
  frame->SetPreserveAspect(false);
  // Smaller than the frame by 12 each way, which leaves a rim of 6 on each side.
  engine::Image* fill = Still(UiKit::Picture("fill", bar, "UI/Exp/fill", {388, 28}));
  fill->SetPreserveAspect(false);
  fill->SetType(engine::ImageType::Filled);
  fill->SetFillMethod(engine::FillMethod::Horizontal);
  fill->SetFillOrigin(engine::ImageFill::kLeft);
  fill->SetFillAmount(0);
  view->expProgressIamge = fill->RefTo(fill);

  engine::Transform& hp = UiKit::Box("hpPar", hud, {480, 46}, {0, 440})->transform();
  for (int i = 0; i < HallView::kHpPlaces; ++i) {
    // Subtracting 4.5 centres the ten places on the row: they run from -211.5 to 211.5 in steps of
    // 47, leaving 5 between pictures 42 wide.
    const float x = (static_cast<float>(i) - 4.5f) * 47;
    // ResetHp picks the places by child index, so nothing else may go into this box before them.
    Still(UiKit::Picture("hp" + std::to_string(i), hp, "UI/Heart/full", {42, 42}, {x, 0}));
  }
  view->HpPar = HallRef(hp);

  engine::Text* bigTime = nullptr;
  engine::Text* doubleTime = nullptr;
  // At 150 high the two notices span 230 to 380 and 70 to 220, so both can be up at once with 10
  // between them.
  engine::Transform& big = PropNotice("bigNotice", hud, "big", "hud.big", {-233, 305}, bigTime);
  engine::Transform& dbl = PropNotice("doubleNotice", hud, "exp", "hud.double", {-233, 145}, doubleTime);
  view->bigNotice = HallRef(big);
  view->bigRemainTimeText = bigTime->RefTo(bigTime);
  view->doubleNotice = HallRef(dbl);
  view->doubleRemainTimeText = doubleTime->RefTo(doubleTime);

  GameObject* combo = UiKit::Box("comboGroup", hud, {240, 160}, {235, 300});
  // Apart by more than the pop's overshoot grows them.
  engine::Text* comboWord = UiKit::Label("comboObj", combo->transform(), "hud.combo", 40, {240, 56}, {0, 62});
  comboWord->SetColor(kCombo);
  engine::Text* comboCount = Plain("comobText", combo->transform(), "x2", 76, {240, 96}, {0, -34});
  comboCount->SetColor(UiKit::kTitleColour);
  comboCount->SetOutline(UiKit::kOutline, 5);
  // The view shows and hides the group as this text's parent, so the text must stay its direct
  // child.
  view->comobText = comboCount->RefTo(comboCount);
  view->_comboObj = HallRef(comboWord->transform());
  combo->SetActive(false);

  // Only a resting place: ShowAlienWaveNotice sets the position again for each run.
  GameObject* wave = UiKit::Box("waveNotice", hud, {640, 130}, {800, 400});
  engine::Image* waveBg = Still(UiKit::Picture("bg", wave->transform(), "UI/Button/orange", {640, 130}));
  waveBg->SetPreserveAspect(false);
  UiKit::Label("label", wave->transform(), "hud.wave", 50, {580, 90}, {0, 6});
  view->waveNoticeTrans = HallRef(wave->transform());
  wave->SetActive(false);

  // Below the play field, so the button never covers the avatar.
  constexpr engine::Vector2 kBombSize{190, 210};
  // Centred half its height under kBottom, so its top edge meets the play field's lower edge.
  GameObject* bomb = UiKit::Box("bombNotice", hud, kBombSize, {262, PlayField::kBottom - kBombSize.y / 2});
  GameObject* use = UiKit::Box("useBtn", bomb->transform(), {150, 150}, {0, -22});
  // Not passed through Still: the button needs a picture that takes touches, and the icon over it
  // lets them through.
  auto* disc = use->AddComponent<engine::Image>();
  disc->SetSprite(engine::Resources::LoadSprite("UI/White/circle"));
  disc->SetColor(engine::Color::FromRgba(0x2a1a5cb3));
  Still(UiKit::Picture("icon", use->transform(), "UI/Prop/boom", {132, 132}));
  // HallView::Init finds this component by the name of its object and adds the click.
  use->AddComponent<engine::Button>();
  engine::Text* count = Plain("remainCount", bomb->transform(), "x1", 40, {84, 50}, {62, -72});
  count->SetColor(UiKit::kTitleColour);
  UiKit::Label("label", bomb->transform(), "hud.bomb", 30, {190, 56}, {0, 76});
  view->bombNoticeTrans = HallRef(bomb->transform());
  bomb->SetActive(false);
  return root;
}
