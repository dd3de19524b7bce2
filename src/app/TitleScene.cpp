/*
 * Builds a static title screen and leaves the motion to endless tweens: Build runs once, creating
 * the background, four aliens and two labels under the given canvas. Child makes each placed
 * rectangle, and Label adds outlined text on top of it. The order of creation puts the background
 * before everything drawn over it.
 */
#include "app/TitleScene.h"

#include <memory>
#include <string>

#include "art/AlienArt.h"
#include "engine/platform/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

GameObject* Child(Transform& parent, const char* name, Vector2 size, Vector2 position) {
  GameObject* o = GameObject::Create(name, &parent);
  auto* rect = o->AddComponent<RectTransform>();
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return o;
}

Text* Label(Transform& parent, const char* name, const std::string& message, float size, Vector2 position) {
  // The box is 1.6 times the font size high, so 84-point text gets about 134 units.
  GameObject* o = Child(parent, name, {700, size * 1.6f}, position);
  auto* text = o->AddComponent<Text>();
  text->SetText(message);
  text->SetFontSize(size);
  text->SetBold(true);
  text->SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
  text->SetOutline(Color::FromRgba(0x1a0b3cff), 4);
  return text;
}

}  // namespace

void TitleScene::Build(Transform& canvas) {
  GameObject* bg = Child(canvas, "bg", {750, 1334}, {0, 0});
  bg->AddComponent<Image>()->SetSprite(Resources::LoadSprite("UI/Bg/1"));

  const int levels[] = {2, 5, 8, 12};
  for (int i = 0; i < 4; ++i) {
    int level = levels[i];
    // Higher levels are larger and higher up: sizes 90, 115, 140, 165 at y -420, -190, 40, 270.
    float size = 90.0f + 25.0f * static_cast<float>(i);
    float y = -420.0f + 230.0f * static_cast<float>(i);
    float fromX = i % 2 == 0 ? -480.0f : 480.0f;
    GameObject* alien = Child(canvas, "alien", {size, size}, {fromX, y});
    // The level is captured by value, so the picture can still be made after this pass of the loop
    // has ended.
    auto sprite = std::make_shared<Sprite>("title-alien-" + std::to_string(level),
                                           Sprite::Source([level] { return art::AlienArt::Picture(1, level, 256); }));
    alien->AddComponent<Image>()->SetSprite(sprite);
    if (fromX > 0) alien->transform().SetLocalEulerAngles({0, 180, 0});
    float duration = 7.0f + Random::Range(0.0f, 4.0f);
    // Each alien crosses to the mirrored x and back. At 480 even the largest, 165 wide, lies
    // wholly outside the 750-wide background, so the turn is not seen.
    Tweens::LocalMoveX(alien, -fromX, duration).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    Tweens::Scale(alien, 1.08f, 0.6f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  }

  Text* title = Label(canvas, "title", "Gobble Galaxy", 84, {0, 360});
  title->SetColor(Color::FromRgba(0xffd54aff));
  Tweens::Scale(&title->gameObject(), 1.05f, 1.2f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  Label(canvas, "subtitle", "Eat the small ones. Dodge the big ones.", 36, {0, 250});
}
