#include "game/DangerCue.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "art/DangerArt.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/AlienView.h"
#include "game/MouseActionController.h"
#include "player/PlayerManager.h"
#include "zub/ContextLocator.h"

namespace {

constexpr int kRingPixels = 256;
constexpr int kBadgePixels = 96;
// The ring's band lies just outside the body's outline.
constexpr float kBandShare = 1.32f;
// The badge sits on the body's upper rim, on the side the alien faces.
constexpr float kBadgeAt = 1.0f;
constexpr float kBadgeShare = 0.62f;

template <class T>
std::shared_ptr<T> Find() {
  try {
    return ContextLocator::GetInstance<T>();
  } catch (const std::exception&) {
    return nullptr;  // outside a running game (previews, tools) no alien is marked
  }
}

engine::GameObject* Mark(const char* name, const char* sprite, engine::Transform& parent) {
  engine::GameObject* object = engine::GameObject::Create(name, &parent);
  auto* image = object->AddComponent<engine::Image>();
  image->SetSprite(engine::Resources::LoadSprite(sprite));
  image->SetRaycastTarget(false);
  return object;
}

}  // namespace

DangerCue* DangerCue::Attach(AlienView& alien, float bodyRadius) {
  if (DangerCue* existing = Of(alien)) return existing;
  auto* cue = alien.gameObject().AddComponent<DangerCue>();
  cue->_alien = alien.RefTo(&alien);
  cue->_player = Find<PlayerManager>();
  cue->_controller = Find<MouseActionController>();

  engine::GameObject* marks = engine::GameObject::Create(kName, &alien.transform());
  const float r = std::max(bodyRadius, 1.0f);
  const float band = static_cast<float>(kRingPixels) / 2 * static_cast<float>(art::DangerArt::kRingShare);
  Mark("ring", "UI/Danger/ring", marks->transform())->transform().SetLocalScale(r * kBandShare / band);
  engine::GameObject* badge = Mark("badge", "UI/Danger/badge", marks->transform());
  badge->transform().SetLocalPosition({r * kBadgeAt, r * kBadgeAt, 0});
  cue->_badgeUnits = r * kBadgeShare;
  marks->SetActive(false);
  cue->_marks = marks->handle();
  cue->_badge = badge->handle();
  return cue;
}

DangerCue* DangerCue::Of(const AlienView& alien) { return alien.gameObject().GetComponent<DangerCue>(); }

bool DangerCue::Wanted() const {
  // The setting first: with the hints off no alien's own state need be read.
  if (!_player || _player->dangerHintState != 1) return false;
  // The alien's actor is on this cue's object, so it lives as long as the cue.
  const AlienView* alien = _alien.raw();
  if (!alien || !alien->alien || alien->isAvatar) return false;
  int32_t avatarLevel = _player->player.level();
  if (_controller) {
    if (const AlienView* avatar = _controller->CurrentAvatarView(); avatar && avatar->alien)
      avatarLevel = avatar->alien->level;
  }
  return alien->alien->level > avatarLevel;
}

bool DangerCue::shown() const {
  engine::GameObject* marks = _marks.Get();
  return marks && marks->activeSelf();
}

void DangerCue::LateUpdate() {
  const bool wanted = Wanted();
  // Most of a field is harmless and stays so: those frames touch nothing but this cue.
  if (!wanted && !_shown) return;
  engine::GameObject* marks = _marks.Get();
  if (!marks) return;
  if (marks->activeSelf() != wanted) marks->SetActive(wanted);
  _shown = wanted;
  engine::GameObject* badge = _badge.Get();
  if (!wanted || !badge) return;
  // A small alien far out in a zoomed field still carries a badge one can read.
  const float worldScale = std::fabs(transform().WorldMatrix().ScaleY());
  if (worldScale <= 0) return;
  const float minPixels = engine::Canvas::screenSize().y * kBadgeMinShare / 100;
  const float pixels = std::max(_badgeUnits * worldScale, minPixels);
  badge->transform().SetLocalScale(pixels / (static_cast<float>(kBadgePixels) * worldScale));
}
