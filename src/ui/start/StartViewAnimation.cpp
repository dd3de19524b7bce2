/*
 * Runs an endless scene as a chain of tweens and delayed calls. PlayStep puts an alien into its
 * slot and moves the slot to the centre; the end of that move starts the next step, and after the
 * last one PlayFinal walks the survivor off and schedules a new cycle. From the second step on, a
 * delayed Bite removes the alien of the slot before. The pending work hangs on one tween handle
 * and the component's invokes, so Rest can stop the whole chain at once.
 */
#include "ui/start/StartViewAnimation.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "defs/GameDefManager.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "game/AlienView.h"
#include "game/ResManager.h"
#include "game/SkeletonAnimation.h"
#include "player/PlayerManager.h"
#include "zub/ContextLocator.h"

using engine::GameObject;

namespace {

struct StepPlan {
  engine::Vector2 start;
  float delay;
  float biteAt;  // after the step began; the alien of the slot before is eaten then
};
// biteAt counts from the start of the step, delay included, and has to stay below delay +
// kMoveSeconds = 2.5, when the next step begins. In the second entry the bite at 2.3 comes after
// 1.8 of the 2 seconds of walking, when the eater has gone from 563 to about 56, close to its prey
// at 0. The first entry has nobody to bite.
constexpr std::array<StepPlan, StartViewAnimation::kSlots> kSteps{{
    {{-614, -279}, 0, 0},
    {{563, -273}, 0.5f, 2.3f},
    {{-759, -278}, 0.5f, 2.2f},
    {{745, -278}, 0.5f, 2.3f},
}};
constexpr float kFinalDelay = 1;
constexpr float kFinalX = -1000;
constexpr const char* kNextStep = "StartViewAnimation.step";

// The stage stands the aliens at the size the field shows them at the start of a game:
// bigger levels read as bigger aliens, so each eater looks the part.
constexpr float kStageScale = 0.55f;

}  // namespace

void StartViewAnimation::Start() {
  try {
    _playerManager = ContextLocator::GetInstance<PlayerManager>();
    _defManager = ContextLocator::GetInstance<GameDefManager>();
    _resManager = ContextLocator::GetInstance<ResManager>();
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("[StartViewAnimation] no scene without the game's services: ") + e.what());
    // _ready stays false here, which also keeps UpdateMissionAnim from touching the services that
    // were not found.
    return;
  }
  FillLevelList();
  for (int i = 0; i < kSlots; ++i) {
    // Children "1" to "4" become slots 0 to 3. A missing child leaves an empty handle, and
    // PlayStep stops when it reaches that slot.
    engine::Transform* slot = transform().Find(std::to_string(i + 1));
    _slots[i] = slot ? slot->gameObject().handle() : engine::ObjectHandle{};
    if (slot) slot->gameObject().SetActive(false);
  }
  _ready = true;
  Invoke(
      kNextStep, [this] { PlayStep(0); }, kFirstStepDelay);
  _animationMonsterIndex = 0;
}

void StartViewAnimation::OnDisable() { Rest(); }

// Both have to go: a surviving tween would start its next step, and a surviving invoke would bite
// or begin a cycle, on top of a scene that was started over.
void StartViewAnimation::Rest() {
  _tweenAnim.Kill();
  CancelInvoke();
}

void StartViewAnimation::UpdateMissionAnim() {
  if (!_ready) return;
  Rest();
  for (int i = 0; i < kSlots; ++i) ClearSlot(i);
  Invoke(
      kNextStep, [this] { PlayStep(0); }, kFirstStepDelay);
  FillLevelList();
  _animationMonsterIndex = 0;
}

// Walks the levels upwards with both ends included, so the list is sorted. A level with no
// definition in this group, or one not flagged for the menu, is left out.
void StartViewAnimation::FillLevelList() {
  _animationMonsterIndexList.clear();
  const int group = _playerManager->currentAlienGroup();
  for (int level = PlayerManager::MinLevel; level <= PlayerManager::MaxLevel; ++level) {
    std::optional<AlienDef> alien = _defManager->GetAlien(level, group);
    if (alien && alien->menuShow) _animationMonsterIndexList.push_back(alien->level);
  }
}

int StartViewAnimation::NextLevel() {
  if (_animationMonsterIndexList.empty()) return 0;
  const auto size = static_cast<int>(_animationMonsterIndexList.size());
  // The counter keeps running and its remainder picks the entry. With levels 1, 3 and 5 a cycle of
  // four shows 1, 3, 5, 1, and the next cycle begins with 3.
  const int level = _animationMonsterIndexList[_animationMonsterIndex % size];
  ++_animationMonsterIndex;
  return level;
}

void StartViewAnimation::PlayStep(int step) {
  GameObject* slot = Slot(step);
  // Without a level to show the scene stands still.
  if (!slot || _animationMonsterIndexList.empty()) return;
  const StepPlan& plan = kSteps[step];
  slot->transform().SetLocalPosition({plan.start.x, plan.start.y, 0});
  // An alien walking in from the left faces right, as on the field.
  slot->transform().SetLocalEulerAngles({0, plan.start.x < 0 ? 180.0f : 0.0f, 0});
  slot->transform().SetLocalScale(kStageScale);
  const int level = NextLevel();
  GameObject* alien = CreateSlotAlien(*slot, level);
  _monsterObj[step] = alien ? alien->handle() : engine::ObjectHandle{};
  // Recorded even when no alien could be made, so monsterLevel can hold a level while monster
  // returns null.
  _monsterLevel[step] = level;
  slot->SetActive(true);
  if (step > 0)
    Invoke(
        "StartViewAnimation.bite", [this, step] { Bite(step - 1); }, plan.biteAt);
  // The slot moves and carries the alien along. The first step takes 2 seconds, the later ones 2.5
  // with their delay; step 3 hands over to PlayFinal.
  _tweenAnim = engine::Tweens::LocalMoveX(slot, 0, kMoveSeconds)
                   .SetEase(engine::Ease::Linear)
                   .SetDelay(plan.delay)
                   .OnComplete([this, step] { step + 1 < kSlots ? PlayStep(step + 1) : PlayFinal(); });
}

void StartViewAnimation::PlayFinal() {
  GameObject* slot = Slot(kSlots - 1);
  if (!slot) return;
  // The last alien came from the right, so it already faces the way it leaves. It waits 1 second,
  // then walks from 0 to -1000.
  _tweenAnim = engine::Tweens::LocalMoveX(slot, kFinalX, kMoveSeconds)
                   .SetEase(engine::Ease::Linear)
                   .SetDelay(kFinalDelay)
                   .OnComplete([this] {
                     ClearSlot(kSlots - 1);
                     Invoke(
                         kNextStep, [this] { PlayStep(0); }, kNextCycleDelay);
                   });
}

void StartViewAnimation::Bite(int eatenSlot) {
  // The field's own bite effect, made at the origin and moved onto the stage; it removes
  // itself.
  if (_resManager) {
    if (GameObject* bite = _resManager->CreateBiteEffect({0, 0, 0}, 0)) {
      bite->transform().SetParent(&transform(), false);
      bite->transform().SetLocalPosition(bitePos);
    }
  }
  // Bite is called with 0 to 2, so the eater's index stays within 1 to 3.
  const int eater = eatenSlot + 1;
  if (GameObject* alien = monster(eater)) {
    if (auto* skeleton = alien->GetComponentInChildren<SkeletonAnimation>()) skeleton->Chomp();
  }
  ClearSlot(eatenSlot);
}

void StartViewAnimation::ClearSlot(int slot) {
  if (GameObject* object = Slot(slot)) object->SetActive(false);
  // The slot disappears at once and the alien is destroyed 0.2 seconds later. Emptying the handle
  // now makes monster return null right away and keeps a second call from destroying it again. The
  // shortest wait before a new cycle, 0.5 seconds, is longer than this delay.
  if (GameObject* alien = monster(slot)) GameObject::Destroy(alien, kAlienDestroyDelay);
  _monsterObj[slot] = {};
}

GameObject* StartViewAnimation::CreateSlotAlien(GameObject& slot, int level) {
  const int group = _playerManager->currentAlienGroup();
  GameObject* alien = nullptr;
  // An out_of_range is taken as a level without a template: it is logged, and the step goes on
  // with an empty slot.
  try {
    if (_resManager)
      alien = engine::Resources::Instantiate(_resManager->GetAlienTemplate(level, group), &slot.transform());
  } catch (const std::out_of_range&) {
    engine::Log::Warning("[StartViewAnimation] no alien template for level " + std::to_string(level) + " of group " +
                         std::to_string(group));
  }
  if (!alien) return nullptr;
  // With a neutral local transform, the slot alone decides the alien's place, facing and size.
  alien->transform().SetLocalPosition({0, 0, 0});
  alien->transform().SetLocalEulerAngles({0, 0, 0});
  alien->transform().SetLocalScale(1);
  auto* view = alien->GetComponent<AlienView>();
  if (!view) view = alien->AddComponent<AlienView>();
  view->FindLevelPos();
  view->SetLevelPreIsShow(false);
  // On the stage nobody eats by contact: the scene does the eating.
  if (auto* body = alien->GetComponent<engine::Collider2D>()) body->SetEnabled(false);
  return alien;
}
