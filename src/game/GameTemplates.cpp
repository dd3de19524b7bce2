/*
 * Builds the field's aliens, props and short effects as object trees and registers the builders by
 * path with the engine's resources. RegisterAll stores closures only, so a builder runs when its
 * template is first wanted, and an alien picture is drawn when its sprite is. An alien takes its
 * measures from its art rig and its label size from the definition table. The effects start their
 * tweens while being built and schedule their own destruction, so whoever creates one need not
 * remove it.
 */
#include "game/GameTemplates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <memory>

#include "art/AlienArt.h"
#include "defs/GameDefManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/SkeletonAnimation.h"
#include "zub/ContextLocator.h"

namespace {

using engine::GameObject;
using engine::Transform;

// The path serves twice: as the registered template name and as the start of the root object's
// name.
struct PropKind {
  const char* templatePath;
  const char* sprite;
};
// Indexed by AlienPropType.
constexpr std::array<PropKind, GameTemplates::kPropTypes> kProps{{
    {"BigProp", "UI/Prop/big"},
    {"ClearProp", "UI/Prop/boom"},
    {"DoubleProp", "UI/Prop/exp"},
    {"LevelProp", "UI/Prop/levelup"},
}};

// The share of the body bitmap that the body's outline fills; contacts should start when the
// drawn bodies meet, not their transparent margins.
constexpr float kBodyRadiusShare = 0.42f;
// The label should read at about this many design units whatever the alien's size.
constexpr float kLabelUnits = 34.0f;

engine::Image* AddImage(GameObject* obj, const std::string& sprite) {
  auto* image = obj->AddComponent<engine::Image>();
  image->SetSprite(engine::Resources::LoadSprite(sprite));
  image->SetRaycastTarget(false);
  return image;
}

// The spawner scales an alien by its table size, so the label is sized against it. Outside
// a running game (previews, tests) a middle size stands in.
float AlienTableSize(int group, int level) {
  try {
    auto defs = ContextLocator::GetInstance<GameDefManager>();
    // The table index runs on through the groups and starts at 1: with 15 levels to a group, group
    // 2 level 3 asks for entry 18. Definitions that are absent or not yet loaded, or a lookup that
    // throws, lead to the middle size below.
    if (defs && defs->IsLoaded()) return defs->GetAlienSize((group - 1) * GameDefManager::kLevelsPerGroup + level);
  } catch (const std::exception&) {
  }
  return 0.5f;
}

GameObject* BuildAlien(int group, int level, Transform* parent) {
  // `rig` refers into what `held` points to, so `held` has to stay in scope for as long as `rig`
  // is read.
  const auto held = art::AlienArt::Rig(group, level);
  const art::AlienRig& rig = *held;
  const float k = SkeletonAnimation::kUnitsPerArtPixel;
  GameObject* root = GameObject::Create("Alien" + std::to_string(group) + "_" + std::to_string(level), parent);

  GameObject* lvl = GameObject::Create("lvl", &root->transform());
  auto* rect = lvl->AddComponent<engine::RectTransform>();
  // Dividing cancels the spawner's scaling: at table size 0.5 the font is 68 units and shows as
  // 34. The floor of 0.1 caps the font at 340 and keeps a size of zero from dividing.
  const float fontSize = kLabelUnits / std::max(0.1f, AlienTableSize(group, level));
  rect->SetSize({fontSize * 2.5f, fontSize * 1.3f});
  // Under the feet, where no part of the alien covers it.
  rect->SetAnchoredPosition({0, rig.bottom * k - fontSize * 0.55f});
  auto* text = lvl->AddComponent<engine::Text>();
  text->SetText(std::to_string(level));
  text->SetBold(true);
  text->SetFontSize(fontSize);
  text->SetColor({1.0f, 0.96f, 0.62f, 1.0f});
  text->SetRaycastTarget(false);

  GameObject* skeleton = GameObject::Create("skeleton", &root->transform());
  // This scale turns art pixels into units for the skeleton alone. The label and the collider sit
  // outside it, which is why their rig measures are multiplied by `k` by hand.
  skeleton->transform().SetLocalScale(k);
  skeleton->AddComponent<SkeletonAnimation>()->Build(group, level);

  auto* collider =
      root->AddComponent<engine::Collider2D>(rig.bodySize * kBodyRadiusShare * k, engine::BodyKind::Kinematic);
  // A trigger reports contacts without pushing the bodies apart.
  collider->SetIsTrigger(true);
  return root;
}

GameObject* BuildProp(const PropKind& kind, Transform* parent) {
  GameObject* root = GameObject::Create(std::string(kind.templatePath) + "(Clone)", parent);
  GameObject* bg = GameObject::Create("bg", &root->transform());
  // The tag goes on the object that holds the collider, so code handed that collider's object can
  // read the tag directly.
  bg->SetTag("Prop");
  GameObject* prop = GameObject::Create("prop", &bg->transform());
  engine::Image* bubble = AddImage(prop, kind.sprite);
  GameObject* ad = GameObject::Create("ad", &prop->transform());
  AddImage(ad, "UI/Prop/ad");
  // The badge sits on the bubble's upper right rim.
  const float r = static_cast<float>(std::max(bubble->sprite() ? bubble->sprite()->width() : 0, 64)) / 2;
  // `r` is half the bubble's width but at least 32, which also covers a missing sprite. A bubble
  // 128 wide gives r = 64, a badge about 39.7 right and up, and a contact radius of 57.6, slightly
  // inside the picture's edge.
  ad->transform().SetLocalPosition({r * 0.62f, r * 0.62f, 0});
  ad->SetActive(false);
  auto* collider = bg->AddComponent<engine::Collider2D>(r * 0.9f, engine::BodyKind::Kinematic);
  collider->SetIsTrigger(true);
  return root;
}

GameObject* BuildBiteEffect(Transform* parent) {
  GameObject* root = GameObject::Create("BiteEffect", parent);
  GameObject* ring = GameObject::Create("ring", &root->transform());
  engine::Image* ringImage = AddImage(ring, "Effect/Bite/ring");
  ring->transform().SetLocalScale(0.4f);
  engine::Tweens::Scale(ring, 1.3f, 0.45f).SetEase(engine::Ease::OutBack);
  engine::UiTweens::Fade(ringImage, 0, 0.4f).SetDelay(0.35f);

  GameObject* burst = GameObject::Create("particles", &root->transform());
  constexpr int kParticles = 10;
  for (int i = 0; i < kParticles; ++i) {
    GameObject* p = GameObject::Create("particle", &burst->transform());
    engine::Image* image = AddImage(p, "Effect/Bite/particle");
    // Particles are 36 degrees apart plus an offset of 0, 10.8 or 21.6 degrees, and fly 150 to 270
    // units. Particle 4 leaves at 154.8 degrees and reaches 150. The spread looks irregular but is
    // the same each time, and no random number is drawn.
    const float angle = 6.2831853f * (static_cast<float>(i) + 0.3f * static_cast<float>(i % 3)) / kParticles;
    const float reach = 150.0f + 40.0f * static_cast<float>(i % 4);
    p->transform().SetLocalScale(0.8f + 0.1f * static_cast<float>(i % 3));
    engine::Tweens::LocalMove(p, {std::cos(angle) * reach, std::sin(angle) * reach, 0}, 0.7f);
    engine::Tweens::Scale(p, 0.2f, 0.8f);
    engine::UiTweens::Fade(image, 0, 0.4f).SetDelay(0.4f);
  }
  // The last tweens end at 0.8 seconds, the fade being 0.4 of delay plus 0.4 of run, so the burst
  // has finished before the root goes.
  GameObject::Destroy(root, GameTemplates::kEffectSeconds);
  return root;
}

GameObject* BuildLevelUpEffect(Transform* parent) {
  GameObject* root = GameObject::Create("LevelUpEffect", parent);
  GameObject* ring = GameObject::Create("ring", &root->transform());
  engine::Image* ringImage = AddImage(ring, "Effect/LevelUp/ring");
  ring->transform().SetLocalScale(0.6f);
  engine::Tweens::LocalMoveY(ring, 180, 1.0f);
  engine::Tweens::Scale(ring, 1.4f, 1.0f);
  engine::UiTweens::Fade(ringImage, 0, 0.5f).SetDelay(0.5f);

  GameObject* sparkles = GameObject::Create("sparkles", &root->transform());
  constexpr int kSparkles = 8;
  for (int i = 0; i < kSparkles; ++i) {
    GameObject* s = GameObject::Create("sparkle", &sparkles->transform());
    engine::Image* image = AddImage(s, "Effect/LevelUp/sparkle");
    // Eight sparkles span -140 to 140 in steps of 40; dividing by one less than the count puts the
    // last one exactly on the right end.
    const float x = -140.0f + 280.0f * static_cast<float>(i) / (kSparkles - 1);
    // Multiplying by 5 modulo 8 shuffles the start order to 0, 5, 2, 7, 4, 1, 6, 3, so neighbours
    // do not rise in sequence. Each sparkle gets its own delay only while the count shares no
    // factor with 5.
    const float delay = 0.06f * static_cast<float>((i * 5) % kSparkles);
    s->transform().SetLocalPosition({x, -40.0f + 20.0f * static_cast<float>(i % 3), 0});
    s->transform().SetLocalScale(0.5f + 0.12f * static_cast<float>(i % 4));
    engine::Tweens::LocalMoveY(s, 200.0f + 30.0f * static_cast<float>(i % 3), 0.8f).SetDelay(delay);
    engine::Tweens::LocalRotate(s, {0, 0, i % 2 ? 180.0f : -180.0f}, 0.9f);
    engine::UiTweens::Fade(image, 0, 0.4f).SetDelay(0.5f + delay * 0.5f);
  }
  GameObject::Destroy(root, GameTemplates::kEffectSeconds);
  return root;
}

}  // namespace

std::string GameTemplates::AlienTemplatePath(int group, int level) {
  return "Alien/" + std::to_string(group) + "/" + std::to_string(level);
}

std::string GameTemplates::AlienSpritePath(int group, int level) {
  return "UI/Alien/" + std::to_string(group) + "/" + std::to_string(level);
}

std::string GameTemplates::PropTemplatePath(int propType) {
  // The range is tested before the cast, since -1 as size_t would become a huge index.
  if (propType < 0 || propType >= kPropTypes) return {};
  return kProps[static_cast<size_t>(propType)].templatePath;
}

void GameTemplates::RegisterAll(float artScale) {
  // A scale of 0.5 gives 128 pixels, anything from 1 up stays at 256, and the lower bound of 1
  // keeps a tiny scale from asking for an empty bitmap.
  const int picturePx = std::max(1, static_cast<int>(std::lround(kAlienPicturePx * std::min(artScale, 1.0f))));
  for (int group = 1; group <= art::AlienArt::kGroups; ++group) {
    for (int level = 1; level <= art::AlienArt::kLevels; ++level) {
      // Group and level are captured by value because the builder runs after these loops have
      // moved on.
      engine::Resources::RegisterTemplate(AlienTemplatePath(group, level), [group, level](Transform* parent) {
        return BuildAlien(group, level, parent);
      });
      engine::Resources::RegisterSprite(AlienSpritePath(group, level),
                                        engine::Sprite::Source([group, level, picturePx]() {
                                          // Drawn at the size the window shows it; the sprite keeps it, so it is not
                                          // cached twice.
                                          if (picturePx >= kAlienPicturePx)
                                            return art::AlienArt::Picture(group, level, kAlienPicturePx);
                                          return std::make_shared<const engine::Bitmap>(
                                              art::AlienArt::DrawPicture(group, level, picturePx, kAlienPicturePx));
                                        }));
    }
  }
  for (const PropKind& kind : kProps) {
    // Capturing by reference works because kProps has static storage; iterating over copies would
    // leave the builder with a dangling reference.
    engine::Resources::RegisterTemplate(kind.templatePath,
                                        [&kind](Transform* parent) { return BuildProp(kind, parent); });
  }
  engine::Resources::RegisterTemplate(kBiteEffect, BuildBiteEffect);
  engine::Resources::RegisterTemplate(kLevelUpEffect, BuildLevelUpEffect);
}
