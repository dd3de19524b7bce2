#pragma once
// The actor on every alien object, the avatar's included. For a computer-controlled alien it
// is the mover: it crosses the field and removes the alien at the far side. For the avatar it
// is the referee: when the avatar's body starts touching another, it decides whether a prop
// is eaten, the other alien is eaten, or the avatar is hurt, and announces the outcome on the
// context dispatcher. The listeners of those events apply every consequence.
//
// Computer-controlled aliens never judge a contact.

#include <memory>
#include <optional>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/Alien.h"

class ResManager;
class SkeletonAnimation;

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace zub {
class IEventDispatcher;
}

class AlienView : public engine::Component {
 public:
  static constexpr const char* kLevelChildName = "lvl";
  static constexpr const char* kPropTag = "Prop";
  static constexpr float kInvincibleBlinkSeconds = 0.25f;
  static constexpr int kInvincibleBlinkLoops = 10;
  static constexpr float kInvincibleSeconds = kInvincibleBlinkSeconds * kInvincibleBlinkLoops;

  // Set when the actor becomes the avatar.
  std::shared_ptr<ResManager> resManager;
  // The alien's record, set by the spawner; absent for an actor nobody gave one.
  std::optional<Alien> alien;
  bool isAvatar = false;
  // Local x at which the crossing ends.
  float targetXpos = 0;
  // Base crossing time in seconds.
  float dgTime = 10;
  std::shared_ptr<zub::IEventDispatcher> eventDispatcher;
  // Set on an alien that has hurt the avatar.
  bool checkComplete = false;
  // The running crossing, paused and played by the game field.
  engine::TweenHandle moveTween;
  bool isInvincible = false;
  // Engine time at which the running invincibility ends.
  float invincibleUntil = 0;
  // Set while the game is paused: the avatar judges no contact then.
  bool contactsPaused = false;
  // The level label: the child "lvl"; null until found.
  engine::Transform* levelPos = nullptr;
  engine::TweenHandle invincibleTween;

  // Makes this actor the avatar: a frozen dynamic body (contacts are reported, nothing
  // pushes it), the context's dispatcher and resources, and the outlined level label.
  // Throws when no application context is running.
  void SetIsAvatar();
  void FindLevelPos();
  void SetLevelTextStyle();
  void SetLevelPreIsShow(bool isShow);
  engine::Transform* GetLevelPos() const { return levelPos; }

  // Starts the crossing towards targetXpos; the alien's object is destroyed when it arrives.
  void DoAnimalMove();
  // The crossing time for a speed multiplier: dgTime / speed x 0.75.
  float CrossingSeconds() const;
  // 2.5 seconds of blinking during which every contact is ignored; a second call restarts it.
  // A shorter time continues an invincibility the avatar's previous actor had not finished.
  void InivincibleAnim(float seconds = kInvincibleSeconds);
  void OnEatPropCDTimeReset();

  bool isCanEatProp() const { return _isCanEatProp; }
  float eatPropCDTime() const { return _eatPropCDTime; }
  void SetEatPropCDTime(float seconds) { _eatPropCDTime = seconds; }

  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  void EatProp(engine::GameObject& touched);
  void TouchAlien(AlienView& other);
  SkeletonAnimation* Skeleton() const;

  bool _isCanEatProp = true;
  float _eatPropCDTime = 0.5f;
};
