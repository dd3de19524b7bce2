#include "ui/start/StartViewAnimation.h"

#include <exception>
#include <string>

#include "art/AlienArt.h"
#include "defs/GameDefManager.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "player/PlayerManager.h"
#include "zub/ContextLocator.h"

using engine::GameObject;

namespace {

struct StepPlan {
  engine::Vector2 start;
  float delay;
  float biteAt;  // after the step began; the alien of the slot before is eaten then
};
constexpr std::array<StepPlan, StartViewAnimation::kSlots> kSteps{{
    {{-614, -279}, 0, 0},
    {{563, -273}, 0.5f, 2.3f},
    {{-759, -278}, 0.5f, 2.2f},
    {{745, -278}, 0.5f, 2.3f},
}};
constexpr float kFinalDelay = 1;
constexpr float kFinalX = -1000;
constexpr const char* kNextStep = "StartViewAnimation.step";

// Bigger levels read as bigger aliens, so each eater looks the part.
float AlienSize(int level) { return 150.0f + 14.0f * static_cast<float>(level); }

}  // namespace

void StartViewAnimation::Start() {
  try {
    _playerManager = ContextLocator::GetInstance<PlayerManager>();
    _defManager = ContextLocator::GetInstance<GameDefManager>();
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("[StartViewAnimation] no scene without the game's services: ") + e.what());
    return;
  }
  FillLevelList();
  for (int i = 0; i < kSlots; ++i) {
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
  const int level = NextLevel();
  _monsterObj[step] = CreateSlotAlien(*slot, level)->handle();
  _monsterLevel[step] = level;
  slot->SetActive(true);
  if (step > 0)
    Invoke(
        "StartViewAnimation.bite", [this, step] { Bite(step - 1); }, plan.biteAt);
  _tweenAnim = engine::Tweens::LocalMoveX(slot, 0, kMoveSeconds)
                   .SetEase(engine::Ease::Linear)
                   .SetDelay(plan.delay)
                   .OnComplete([this, step] { step + 1 < kSlots ? PlayStep(step + 1) : PlayFinal(); });
}

void StartViewAnimation::PlayFinal() {
  GameObject* slot = Slot(kSlots - 1);
  if (!slot) return;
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
  GameObject* bite = GameObject::Create("bite", &transform());
  auto* rect = bite->AddComponent<engine::RectTransform>();
  rect->SetSizeDelta({260, 260});
  auto* ring = bite->AddComponent<engine::Image>();
  ring->SetSprite(engine::Resources::LoadSprite("Effect/Bite/ring"));
  ring->SetRaycastTarget(false);
  bite->transform().SetLocalScale(0);
  rect->SetAnchoredPosition({bitePos.x, bitePos.y});
  engine::Tweens::Scale(bite, 1.3f, 0.35f).SetEase(engine::Ease::OutBack);
  engine::UiTweens::Fade(ring, 0, 0.45f).SetDelay(0.1f);
  GameObject::Destroy(bite, 0.6f);

  // The eater chomps.
  const int eater = eatenSlot + 1;
  if (GameObject* alien = monster(eater)) {
    engine::Sequence(alien)
        .Append([alien] {
          return engine::Tweens::Scale(alien, {1.18f, 0.88f, 1}, 0.12f);
        })
        .Append([alien] { return engine::Tweens::Scale(alien, 1, 0.2f).SetEase(engine::Ease::OutBack); })
        .Play();
  }
  ClearSlot(eatenSlot);
}

void StartViewAnimation::ClearSlot(int slot) {
  if (GameObject* object = Slot(slot)) object->SetActive(false);
  if (GameObject* alien = monster(slot)) GameObject::Destroy(alien, kAlienDestroyDelay);
  _monsterObj[slot] = {};
}

GameObject* StartViewAnimation::CreateSlotAlien(GameObject& slot, int level) {
  const int group = _playerManager->currentAlienGroup();
  GameObject* alien = GameObject::Create("alien", &slot.transform());
  auto* rect = alien->AddComponent<engine::RectTransform>();
  const float size = AlienSize(level);
  rect->SetSizeDelta({size, size});
  // Feet on the slot's line, whatever the size.
  rect->SetPivot({0.5f, 0});
  rect->SetAnchoredPosition({0, -110});
  auto* image = alien->AddComponent<engine::Image>();
  image->SetSprite(AlienSprite(group, level));
  image->SetPreserveAspect(true);
  // A waddle while it walks: the still picture breathes.
  engine::Tweens::Scale(alien, {1.05f, 0.95f, 1}, 0.3f)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);
  return alien;
}

std::shared_ptr<engine::Sprite> StartViewAnimation::AlienSprite(int group, int level) {
  const int key = group * 100 + level;
  auto& sprite = _sprites[key];
  if (!sprite) {
    sprite = std::make_shared<engine::Sprite>(
        "start-alien-" + std::to_string(key),
        engine::Sprite::Source([group, level] { return art::AlienArt::Picture(group, level, 320); }));
  }
  return sprite;
}
