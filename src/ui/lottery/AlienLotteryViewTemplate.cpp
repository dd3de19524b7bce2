/*
 * Builds the lottery screen's object tree and hands the parts to the view on its root. Build makes
 * the veil, the panel, the parade, the reels and the buttons, and stores references to those the
 * view moves, shows or listens to. The view reaches other children by name or place: "refer",
 * "group1_1" to "group3_2", and strips by child index. Names and the order of creation are
 * therefore part of the contract, and so are the symbol rows, which must agree with the view's
 * stopping positions.
 */
#include "ui/lottery/AlienLotteryViewTemplate.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameTemplates.h"
#include "ui/UiKit.h"
#include "ui/lottery/AlienLotteryView.h"

using engine::GameObject;

namespace {

// Has to agree with kGroups in the view, which switches the symbol strips by group number.
constexpr int kReelGroups = 3;
constexpr int kLevels = 15;
constexpr float kReelWidth = 176;
constexpr float kReelHeight = 400;
constexpr float kParadePitch = 165;
// With the pitch of 165, level 1 sits at -950 and level 15 at -950 + 14 * 165 = 1360. The view's
// scroll from 600 to -1000 carries level 1 from -350 to -1950 and level 15 from 1960 to 360, past
// a window that reaches 300 either side.
constexpr float kParadeFirstX = -950;

// Symbol rows of a reel strip: position on the strip and level. A strip at y shows the row
// at -y on the payline, so these rows sit at minus the view's stopping positions; the rest
// fill the strip for the spin. Rows below kSecondStripFrom go on the first symbol strip.
struct SymbolRow {
  float y;
  int level;
};
// For level 4 the view stops at -369, so the row at 369 lands at 0. The stopping rows are 369,
// 579, 791 and 967; moving one of them also means changing StopY. The row at 1357 is on the
// payline when a spin pass ends at -1357.
const std::vector<SymbolRow> kSymbolRows = {
    {-1055, 6}, {-860, 5}, {-665, 3}, {-470, 6}, {-275, 4}, {-80, 5},  {165, 3},
    {369, 4},   {579, 3},  {791, 6},  {967, 5},  {1162, 4}, {1357, 3}, {1552, 6},
};
// Lies between the rows at 165 and 369, which gives each strip seven rows and puts the four
// stopping rows on the second.
constexpr float kSecondStripFrom = 270;

engine::Image* LotteryPlain(const std::string& name, engine::Transform& parent, engine::Vector2 size,
                            engine::Vector2 position, engine::Color colour) {
  auto* image = UiKit::Box(name, parent, size, position)->AddComponent<engine::Image>();
  image->SetSprite(engine::Resources::LoadSprite("UI/White/rect"));
  image->SetColor(colour);
  image->SetRaycastTarget(false);
  return image;
}

// Tiles are 164 high and the closest rows, 791 and 967, are 176 apart, so no two overlap.
void SymbolTile(engine::Transform& strip, int group, const SymbolRow& row) {
  engine::Transform& tile =
      LotteryPlain("lv" + std::to_string(row.level), strip, {156, 164}, {0, row.y}, engine::Color::FromRgba(0xfff6e0ff))
          ->transform();
  UiKit::Picture("alien", tile, GameTemplates::AlienSpritePath(group, row.level), {124, 124}, {0, 10})
      ->SetRaycastTarget(false);
  UiKit::Picture("badge", tile, "UI/Level/" + std::to_string(row.level), {58, 58}, {48, -52})->SetRaycastTarget(false);
}

GameObject* Reel(engine::Transform& machine, const std::string& name, float x) {
  GameObject* reel = UiKit::Box(name, machine, {kReelWidth, kReelHeight}, {x, 0});
  auto* window = reel->AddComponent<engine::Image>();
  window->SetSprite(engine::Resources::LoadSprite("UI/White/rect"));
  window->SetColor(engine::Color::FromRgba(0xe9ddffff));
  window->SetRaycastTarget(false);
  reel->AddComponent<engine::Mask>();

  // Must stay the reel's first child: the view's reset takes child 0, while its spin looks for the
  // name first.
  GameObject* refer = UiKit::Box(AlienLotteryView::kReferName, reel->transform(), {kReelWidth, 0});
  for (int group = 1; group <= kReelGroups; ++group) {
    for (int index = 1; index <= 2; ++index) {
      GameObject* symbols = UiKit::Box("group" + std::to_string(group) + "_" + std::to_string(index),
                                       refer->transform(), {kReelWidth, 0});
      for (const SymbolRow& row : kSymbolRows) {
        // True when both sides agree: the row at 165 goes to index 1, the row at 369 to index 2.
        if ((row.y >= kSecondStripFrom) == (index == 2)) SymbolTile(symbols->transform(), group, row);
      }
    }
  }
  // Shading at the top and bottom of the window gives the reel its curve.
  LotteryPlain("shadeTop", reel->transform(), {kReelWidth, 70}, {0, kReelHeight / 2 - 35},
               engine::Color::FromRgba(0x1a0b3c66));
  LotteryPlain("shadeBottom", reel->transform(), {kReelWidth, 70}, {0, -kReelHeight / 2 + 35},
               engine::Color::FromRgba(0x1a0b3c66));
  return reel;
}

GameObject* AlienParade(engine::Transform& panel) {
  GameObject* parade = UiKit::Box("alienGroup", panel, {600, 170}, {0, 220});
  auto* band = parade->AddComponent<engine::Image>();
  band->SetSprite(engine::Resources::LoadSprite("UI/White/rect"));
  band->SetColor(engine::Color::FromRgba(0x1a0b3c80));
  band->SetRaycastTarget(false);
  parade->AddComponent<engine::Mask>();
  // The strips are made in group order and are the parade's only children, because the view shows
  // child group - 1.
  for (int group = 1; group <= kReelGroups; ++group) {
    GameObject* strip = UiKit::Box("group" + std::to_string(group), parade->transform(), {0, 0});
    for (int level = 1; level <= kLevels; ++level) {
      // Bigger aliens stand taller, as on the field.
      const float size = 96 + 3.5f * static_cast<float>(level);
      // Level 1 comes out 99.5 across and level 15 comes out 148.5.
      UiKit::Picture(std::to_string(level), strip->transform(), GameTemplates::AlienSpritePath(group, level),
                     {size, size}, {kParadeFirstX + kParadePitch * static_cast<float>(level - 1), -4})
          ->SetRaycastTarget(false);
    }
  }
  return parade;
}

engine::Button* LabelledButton(engine::Transform& parent, const std::string& name, const std::string& colour,
                               const std::string& code, const std::string& icon, engine::Vector2 size,
                               engine::Vector2 position, float fontSize) {
  engine::Button* button = UiKit::KitButton(name, parent, colour, size, position);
  float labelX = 0;
  if (!icon.empty()) {
    UiKit::Picture("icon", button->transform(), "UI/Icon/" + icon, {60, 60}, {-size.x / 2 + 70, 6})
        ->SetRaycastTarget(false);
    // Moves the text away from the icon, which on a button 440 wide sits at -220 + 70 = -150.
    labelX = 36;
  }
  UiKit::Label("label", button->transform(), code, fontSize, {size.x - 120, size.y - 40}, {labelX, 6});
  return button;
}

}  // namespace

GameObject* AlienLotteryViewTemplate::Build(engine::Transform* parent) {
  GameObject* root = GameObject::Create("LotteryView", parent);
  auto* rect = root->AddComponent<engine::RectTransform>();
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetOffsets({0, 0}, {0, 0});
  auto* view = root->AddComponent<AlienLotteryView>();

  UiKit::Dim(root->transform(), 0.55f);
  auto* panelImage = UiKit::Picture("panel", root->transform(), "UI/Kit/panel", {660, 1070}, {0, 50});
  panelImage->SetPreserveAspect(false);
  engine::Transform& panel = panelImage->transform();

  engine::Text* title = UiKit::Label("title", panel, "lottery.title", 64, {580, 96}, {0, 452});
  title->SetColor(UiKit::kTitleColour);
  // Two lines of hint fit between the title and the parade in every language.
  engine::Text* hint = UiKit::Label("hint", panel, "lottery.hint", 34, {580, 94}, {0, 353});
  hint->SetWrap(true);

  GameObject* parade = AlienParade(panel);
  view->alienGroupTrans = engine::Ref<engine::Transform>(parade->handle(), &parade->transform());

  GameObject* machine = UiKit::Box("machine", panel, {600, 436}, {0, -70});
  auto* frame = machine->AddComponent<engine::Image>();
  frame->SetSprite(engine::Resources::LoadSprite("UI/White/rect"));
  frame->SetColor(engine::Color::FromRgba(0x3b1f7aff));
  frame->SetRaycastTarget(false);
  // The order matters below, where made[0], made[1] and made[2] become left, centre and right.
  // Reels 176 wide at a pitch of 192 leave 16 between them.
  const std::pair<const char*, float> reels[] = {{"left", -192}, {"center", 0}, {"right", 192}};
  std::vector<GameObject*> made;
  for (const auto& [name, x] : reels) made.push_back(Reel(machine->transform(), name, x));
  view->leftLottery = engine::Ref<engine::Transform>(made[0]->handle(), &made[0]->transform());
  view->centerLottery = engine::Ref<engine::Transform>(made[1]->handle(), &made[1]->transform());
  view->rightLottery = engine::Ref<engine::Transform>(made[2]->handle(), &made[2]->transform());

  GameObject* payline = UiKit::Box("payline", machine->transform(), {600, 190});
  const engine::Color gold = engine::Color::FromRgba(0xffd54aff);
  // The inner edges of the bars are at 88 and -88, just clear of a centred tile, which reaches 82.
  LotteryPlain("top", payline->transform(), {600, 8}, {0, 92}, gold);
  LotteryPlain("bottom", payline->transform(), {600, 8}, {0, -92}, gold);

  engine::Text* result = UiKit::Label("result", panel, "lottery.result", 48, {580, 76}, {0, -335});
  result->SetColor(UiKit::kTitleColour);
  // Starts hidden; the view turns it on when the right reel stops.
  result->gameObject().SetActive(false);
  view->resultText = result->RefTo(result);

  engine::Button* draw = LabelledButton(panel, "drawBtn", "green", "lottery.spin", "play", {440, 130}, {0, -440}, 42);
  engine::Tweens::Scale(&draw->gameObject(), 1.05f, 0.7f)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);
  // Hangs on the root, not the panel: the panel ends at 50 - 535 = -485, and this button begins
  // below it at -580 + 52 = -528.
  engine::Button* pass =
      LabelledButton(root->transform(), "passBtn", "grey", "lottery.pass", "", {340, 104}, {0, -580}, 38);
  view->drawBtn = draw->RefTo(draw);
  view->passBtn = pass->RefTo(pass);
  return root;
}
