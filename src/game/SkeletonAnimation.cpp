#include "game/SkeletonAnimation.h"

#include <cmath>
#include <map>
#include <mutex>
#include <utility>

#include "art/AlienArt.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kRadToDeg = 57.2957795131f;

struct PartSprites {
  std::shared_ptr<engine::Sprite> rest;
  std::shared_ptr<engine::Sprite> alt;
};

std::shared_ptr<engine::Sprite> MakeSprite(const std::string& name, std::shared_ptr<const engine::Bitmap> bitmap,
                                           const art::RigPart& part) {
  if (!bitmap || bitmap->Empty()) return nullptr;
  const float w = static_cast<float>(bitmap->width), h = static_cast<float>(bitmap->height);
  // Rig pivots count from the bitmap's top-left corner; sprite pivots from its bottom-left.
  engine::Vector2 pivot{part.pivotX / w, 1.0f - part.pivotY / h};
  return std::make_shared<engine::Sprite>(name, engine::Sprite::Source([bitmap] { return bitmap; }), pivot);
}

// One set of sprites per alien for the whole run; templates are built on the main thread,
// the lock only guards against a background preview.
const std::vector<PartSprites>& SpritesFor(const art::AlienRig& rig) {
  static std::mutex mutex;
  static std::map<std::pair<int, int>, std::vector<PartSprites>> cache;
  std::lock_guard lock(mutex);
  auto [it, inserted] = cache.try_emplace({rig.group, rig.level});
  if (inserted) {
    const std::string prefix = "Alien/" + std::to_string(rig.group) + "/" + std::to_string(rig.level) + "/";
    for (const art::RigPart& part : rig.parts) {
      it->second.push_back({MakeSprite(prefix + part.name, part.bitmap, part),
                            MakeSprite(prefix + part.name + "/alt", part.altBitmap, part)});
    }
  }
  return it->second;
}

}  // namespace

void SkeletonAnimation::Build(int group, int level) {
  if (_rig) return;
  const art::AlienRig& rig = art::AlienArt::Rig(group, level);
  _rig = &rig;
  _group = group;
  _level = level;
  _basePosition = transform().localPosition();
  _baseScale = transform().localScale();
  const std::vector<PartSprites>& sprites = SpritesFor(rig);
  _parts.reserve(rig.parts.size());
  for (size_t i = 0; i < rig.parts.size(); ++i) {
    const art::RigPart& rp = rig.parts[i];
    engine::GameObject* obj = engine::GameObject::Create(rp.name, &transform());
    auto* image = obj->AddComponent<engine::Image>();
    image->SetSprite(sprites[i].rest);
    image->SetRaycastTarget(false);
    obj->transform().SetLocalPosition({rp.offsetX, rp.offsetY, 0});
    obj->transform().SetLocalEulerAngles({0, 0, rp.rotation * kRadToDeg});
    obj->transform().SetLocalScale({rp.flipX ? -rp.scale : rp.scale, rp.scale, 1});
    _parts.push_back({image, &rp, sprites[i].rest, sprites[i].alt, false});
  }
  // Aliens built in the same frame should not blink in step.
  _nextBlink = 1.5f + static_cast<float>((gameObject().handle().index * 7919u) % 2000u) / 1000.0f;
  SetColor(_color);
  Pose();
}

void SkeletonAnimation::SetColor(engine::Color color) {
  _color = color;
  for (Part& part : _parts) part.image->SetColor(color);
}

void SkeletonAnimation::Update() { Advance(engine::Time::deltaTime()); }

void SkeletonAnimation::Advance(float dt) {
  if (!_rig || _frozen) return;
  const float step = dt * _timeScale;
  _time += step;
  if (_blinkLeft > 0) {
    _blinkLeft -= step;
  } else if (_time >= _nextBlink) {
    _blinkLeft = kBlinkSeconds;
    _nextBlink = _time + 2.6f + std::fmod(_time * 0.37f, 1.8f);
  }
  if (_chompLeft > 0) _chompLeft -= step;
  Pose();
}

void SkeletonAnimation::Pose() {
  const art::AlienRig& rig = *_rig;
  const float cycle = rig.cycleSeconds > 0 ? rig.cycleSeconds : 1;
  const float wave = std::sin(kTwoPi * _time / cycle);
  // Squash and stretch keep the volume roughly; the bob runs at twice the swing rate.
  const float q = rig.squash * wave;
  transform().SetLocalScale({_baseScale.x * (1 + 0.5f * q), _baseScale.y * (1 - q), _baseScale.z});
  const float bob = rig.bob * std::sin(2 * kTwoPi * _time / cycle) * _baseScale.y;
  transform().SetLocalPosition({_basePosition.x, _basePosition.y + bob, _basePosition.z});

  const bool blink = _blinkLeft > 0;
  // Open, shut, open, shut over the chomp.
  const float chompPhase = kChompSeconds - _chompLeft;
  const bool mouthOpen = _chompLeft > 0 && std::fmod(chompPhase, kChompSeconds / 2) < kChompSeconds / 3;
  for (Part& part : _parts) {
    const art::RigPart& rp = *part.rig;
    switch (rp.kind) {
      case art::PartKind::Eye:
        ShowAlt(part, blink);
        break;
      case art::PartKind::Mouth:
        ShowAlt(part, mouthOpen);
        break;
      case art::PartKind::Limb:
      case art::PartKind::Extra:
        if (rp.swingAmplitude != 0) {
          const float angle = rp.rotation + rp.swingAmplitude * std::sin(kTwoPi * _time / cycle + rp.swingPhase);
          part.image->transform().SetLocalEulerAngles({0, 0, angle * kRadToDeg});
        }
        break;
      case art::PartKind::Body:
        break;
    }
  }
}

void SkeletonAnimation::ShowAlt(Part& part, bool alt) {
  alt = alt && part.alt;
  if (alt == part.showingAlt) return;
  part.showingAlt = alt;
  part.image->SetSprite(alt ? part.alt : part.rest);
}
