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

std::shared_ptr<engine::Sprite> MakeSprite(const std::string& name, std::shared_ptr<const engine::Bitmap> bitmap,
                                           const art::RigPart& part) {
  if (!bitmap || bitmap->Empty()) return nullptr;
  const float w = static_cast<float>(bitmap->width), h = static_cast<float>(bitmap->height);
  // Rig pivots count from the bitmap's top-left corner; sprite pivots from its bottom-left.
  engine::Vector2 pivot{part.pivotX / w, 1.0f - part.pivotY / h};
  return std::make_shared<engine::Sprite>(name, engine::Sprite::Source([bitmap] { return bitmap; }), pivot);
}

}  // namespace

struct SkeletonAnimation::Rigging {
  struct PartSprites {
    std::shared_ptr<engine::Sprite> rest;
    std::shared_ptr<engine::Sprite> alt;
  };
  std::shared_ptr<const art::AlienRig> rig;
  std::vector<PartSprites> sprites;  // one per rig part, in its order
};

// One set of sprites per alien while any skeleton shows it, and for as long as the art keeps
// its rig (the mission being played), so that renderers learn each picture once. Templates
// are built on the main thread; the lock only guards against a background preview. The
// sprites are let go here, on the thread that draws them.
std::shared_ptr<const SkeletonAnimation::Rigging> SkeletonAnimation::RiggingFor(int group, int level) {
  struct Entry {
    std::weak_ptr<const Rigging> alive;
    std::shared_ptr<const Rigging> kept;
  };
  static std::mutex mutex;
  static std::map<std::pair<int, int>, Entry> cache;
  std::lock_guard lock(mutex);
  for (auto it = cache.begin(); it != cache.end();) {
    Entry& entry = it->second;
    if (entry.kept && !art::AlienArt::IsKept(it->first.first, it->first.second)) entry.kept.reset();
    it = entry.alive.expired() ? cache.erase(it) : std::next(it);
  }
  Entry& entry = cache[{group, level}];
  auto rigging = entry.alive.lock();
  if (!rigging) {
    auto made = std::make_shared<Rigging>();
    made->rig = art::AlienArt::Rig(group, level);
    const std::string prefix = "Alien/" + std::to_string(group) + "/" + std::to_string(level) + "/";
    for (const art::RigPart& part : made->rig->parts) {
      made->sprites.push_back({MakeSprite(prefix + part.name, part.bitmap, part),
                               MakeSprite(prefix + part.name + "/alt", part.altBitmap, part)});
    }
    rigging = std::move(made);
    entry.alive = rigging;
  }
  if (art::AlienArt::IsKept(group, level)) entry.kept = rigging;
  return rigging;
}

void SkeletonAnimation::Build(int group, int level) {
  if (_rig) return;
  _held = RiggingFor(group, level);
  const art::AlienRig& rig = *_held->rig;
  _rig = &rig;
  _group = group;
  _level = level;
  _basePosition = transform().localPosition();
  _baseScale = transform().localScale();
  const std::vector<Rigging::PartSprites>& sprites = _held->sprites;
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
