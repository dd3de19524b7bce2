/*
 * Moves field aliens with a tween and lets the avatar judge its contacts. SetIsAvatar comes first
 * for the avatar, since it fetches the dispatcher and resources used later. A contact that passes
 * the guards in OnTriggerEnter2D goes to EatProp when the object carries the prop tag, otherwise
 * to TouchAlien if it has an AlienView, and both announce the result as events. Two flags hold
 * contacts back: _isCanEatProp is a cooldown for props alone, while isInvincible blocks both kinds
 * until the blink tween completes.
 */
#include "game/AlienView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/AppEventType.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/AlienAdType.h"
#include "game/AudioConst.h"
#include "game/PropIdEnum.h"
#include "game/ResManager.h"
#include "game/SkeletonAnimation.h"
#include "util/ConvertUtils.h"
#include "zub/ContextLocator.h"
#include "zub/IEventDispatcher.h"

namespace {

constexpr const char* kEatPropResetInvoke = "OnEatPropCDTimeReset";

struct PropOutcome {
  const char* rootName;
  const char* logLine;
  AppEventType getEvent;
  PropIdEnum propId;
};

// Rows are matched by the exact name of the prop's root object, "(Clone)" included. A prop whose
// name is not listed is still removed when eaten, but no event goes out for it.
constexpr PropOutcome kPropOutcomes[] = {
    {"BigProp(Clone)", "吃到放大道具", AppEventType::BigPropGet, PropIdEnum::BigProp},
    {"ClearProp(Clone)", "吃到清屏道具", AppEventType::ClearPropGetRequest, PropIdEnum::ClearProp},
    {"DoubleProp(Clone)", "吃到双倍道具", AppEventType::DoubleExpPropGetRequest, PropIdEnum::DoubleExpProp},
    {"LevelProp(Clone)", "吃到升级道具", AppEventType::LevelUpPropGet, PropIdEnum::LevelUpProp},
};

const char* BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace

void AlienView::SetIsAvatar() {
  isAvatar = true;
  if (auto* body = gameObject().GetComponent<engine::Collider2D>()) body->SetBodyKind(engine::BodyKind::DynamicFrozen);
  eventDispatcher = ContextLocator::GetContextDispatcher();
  resManager = ContextLocator::GetInstance<ResManager>();
  levelPos = transform().Find(kLevelChildName);
  SetLevelTextStyle();
}

void AlienView::FindLevelPos() {
  if (!levelPos) levelPos = transform().Find(kLevelChildName);
}

void AlienView::SetLevelTextStyle() {
  FindLevelPos();
  if (!levelPos) return;
  auto* text = levelPos->gameObject().GetComponent<engine::Text>();
  // An outline that is already set is kept, so calling this again does not restyle the label.
  if (text && !text->style().outline) text->SetOutline(engine::Color::black(), 3);
}

void AlienView::SetLevelPreIsShow(bool isShow) {
  FindLevelPos();
  if (levelPos) levelPos->gameObject().SetActive(isShow);
}

float AlienView::CrossingSeconds() const {
  float speed = alien ? alien->speedMuilt : 0;
  // A level without a definition has no speed; crossing at the base speed beats an alien
  // that never moves and never leaves the field.
  if (!(speed > 0)) speed = 1;
  // With dgTime at 10, speed 1 crosses in 7.5 seconds and speed 2 in 3.75.
  return dgTime * (1 / speed * 0.75f);
}

void AlienView::DoAnimalMove() {
  // An actor on the left half is turned half a circle about y. Its first child gets the same local
  // turn, which cancels the parent's, so the child keeps its usual facing.
  if (transform().localPosition().x < 0) {
    const engine::Vector3 facingRight{0, 180, 0};
    transform().SetLocalEulerAngles(facingRight);
    if (transform().childCount() > 0) transform().GetChild(0)->SetLocalEulerAngles(facingRight);
  }
  // The callback keeps a handle, not a pointer, and checks it, because the actor may be eaten
  // before the crossing ends.
  const engine::ObjectHandle self = gameObject().handle();
  moveTween = engine::Tweens::LocalMoveX(&gameObject(), targetXpos, CrossingSeconds())
                  .SetEase(engine::Ease::Linear)
                  .OnComplete([self] {
                    if (engine::GameObject* object = self.Get()) engine::GameObject::Destroy(object);
                  });
}

SkeletonAnimation* AlienView::Skeleton() const { return gameObject().GetComponentInChildren<SkeletonAnimation>(true); }

void AlienView::InivincibleAnim(float seconds) {
  // The earlier blink is stopped before the flag is set; left running, its completion would end
  // the new invincibility too soon.
  if (invincibleTween.IsActive()) invincibleTween.Kill();
  isInvincible = true;
  // Rounds up to whole blinks, with at least one; the small subtraction keeps float error from
  // adding another. 2.5 seconds gives 10 loops, and 0.6 gives 3, so 0.75 seconds in effect.
  const int loops = std::max(1, static_cast<int>(std::ceil(seconds / kInvincibleBlinkSeconds - 1e-3f)));
  invincibleUntil = engine::Time::time() + static_cast<float>(loops) * kInvincibleBlinkSeconds;
  SkeletonAnimation* skeleton = Skeleton();
  if (skeleton) skeleton->SetColor(engine::Color::white());
  const engine::Ref<AlienView> self = RefTo(this);
  // Runs on later frames, so it checks the actor and looks the skeleton up afresh each time
  // instead of holding a pointer to it.
  auto setAlpha = [self](float alpha) {
    if (!self) return;
    if (SkeletonAnimation* s = self->Skeleton()) s->SetColor({1, 1, 1, alpha});
  };
  invincibleTween = engine::Tweens::Float(&gameObject(), 1, 0, kInvincibleBlinkSeconds, setAlpha)
                        .SetLoops(loops, engine::LoopType::Restart)
                        .OnComplete([self] {
                          if (!self) return;
                          if (SkeletonAnimation* s = self->Skeleton()) s->SetColor(engine::Color::white());
                          self->invincibleTween = {};
                          self->isInvincible = false;
                        });
}

void AlienView::OnEatPropCDTimeReset() {
  // Logged before the reset, so the text shows the state the cooldown leaves behind, normally
  // False.
  engine::Log::Info(std::string("[AlienView] OnEatPropCDTimeReset isCanEatProp:") + BoolText(_isCanEatProp));
  _isCanEatProp = true;
}

void AlienView::OnTriggerEnter2D(engine::Collider2D& other) {
  // TouchAlien dereferences alien without a check of its own and relies on this guard.
  if (!isAvatar || !alien || isInvincible || contactsPaused) return;
  engine::GameObject& touched = other.gameObject();
  // Eaten earlier in this step: it is gone at the end of the frame.
  if (touched.IsDestroying()) return;
  if (touched.CompareTag(kPropTag)) {
    EatProp(touched);
    return;
  }
  if (AlienView* view = touched.GetComponent<AlienView>()) TouchAlien(*view);
}

void AlienView::EatProp(engine::GameObject& touched) {
  // The kind of prop is read from the parent's name when the touched object has a parent, and from
  // its own name otherwise.
  engine::Transform* root = touched.transform().parent();
  const std::string rootName = root ? root->gameObject().name() : touched.name();
  engine::Log::Info(std::string("[AlienView] eat prop isCanEatProp:") + BoolText(_isCanEatProp) + " prop:" + rootName);
  // During the cooldown the prop stays in the field. Clearing the flag before anything else means
  // that one touch counts per _eatPropCDTime, even if two props are touched together.
  if (!_isCanEatProp) return;
  _isCanEatProp = false;
  Invoke(
      kEatPropResetInvoke, [this] { OnEatPropCDTimeReset(); }, _eatPropCDTime);

  int32_t adType = 0;
  // The badge is the first child of the touched object's first child, and its name is the number:
  // "2" asks for a rewarded video. A missing level or a name that does not parse leaves 0, no ad.
  engine::Transform* prop = touched.transform().childCount() > 0 ? touched.transform().GetChild(0) : nullptr;
  engine::Transform* badge = prop && prop->childCount() > 0 ? prop->GetChild(0) : nullptr;
  if (auto parsed = badge ? ConvertUtils::ParseInt32(badge->gameObject().name()) : std::nullopt) {
    adType = *parsed;
  } else {
    engine::Log::Warning("[AlienView] prop " + rootName + " has no ad badge number; taken as no ad");
  }

  engine::GameObject::Destroy(root ? &root->gameObject() : &touched);

  for (const PropOutcome& outcome : kPropOutcomes) {
    if (rootName != outcome.rootName) continue;
    engine::Log::Info(outcome.logLine);
    if (eventDispatcher) {
      // The two events carry different data: the prop's own event takes the ad type, the general
      // one takes the prop id.
      eventDispatcher->Dispatch(outcome.getEvent, static_cast<AlienAdType>(adType));
      eventDispatcher->Dispatch(AppEventType::PropReceived, outcome.propId);
    }
    return;
  }
}

void AlienView::TouchAlien(AlienView& other) {
  if (other.isAvatar || !other.alien || &other == this) return;
  const int32_t a = alien->level;
  const int32_t b = other.alien->level;
  // Only a strictly higher level hurts. Avatar 3 against alien 5 sends -2 as the health change; 5
  // against 5 falls through and the other alien is eaten.
  if (a < b) {
    engine::Log::Info("被高等级怪兽吞噬");
    other.checkComplete = true;
    const int32_t d = b - a;
    engine::Log::Info("扣除的生命值:" + std::to_string(d));
    if (eventDispatcher) {
      eventDispatcher->Dispatch(AppEventType::UserUpdateHp, -d);
      eventDispatcher->Dispatch(AppEventType::PlayShakeEffect);
      eventDispatcher->Dispatch(AppEventType::PlayHurtEffect);
    }
    // The higher alien is not destroyed here, so the blink gives the avatar time in which no
    // further contact is judged.
    InivincibleAnim();
    return;
  }

  engine::Log::Info("吞噬对方怪兽");
  const engine::Vector3 at = other.transform().position();
  const float effectScale = alien->alienDef ? alien->alienDef->effectScale : 0;
  if (resManager) resManager->CreateBiteEffect(at, effectScale);
  // Copied before the object goes: listeners may outlive this frame's destruction.
  const std::optional<AlienDef> eatenDef = other.alien->alienDef;
  engine::GameObject::Destroy(&other.gameObject());
  if (!eventDispatcher) return;
  eventDispatcher->Dispatch(AppEventType::ComobCheck);
  // An eaten alien without a definition still reports a score of 0, but sends no experience event.
  eventDispatcher->Dispatch(AppEventType::UserUpdateScore, eatenDef ? eatenDef->eatScore : 0);
  if (eatenDef) eventDispatcher->Dispatch(AppEventType::UserUpdateExp, *eatenDef);
  eventDispatcher->Dispatch(AppEventType::PlayShakeEffect);
  eventDispatcher->Dispatch(std::string(AudioConst::Bite));
}
