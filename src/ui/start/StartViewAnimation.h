#pragma once
// The attract scene behind the start screen: aliens of the current group walk in from
// alternating sides, four per cycle, and each one eats the one before it. They are the
// field's own alien templates (animated, their level labels hidden) and the bite is the
// field's bite effect, so the scene shows the game as it plays. The levels come
// from the group's aliens flagged for the menu, in level order, and the scene continues
// through them where the previous cycle stopped.
//
// A scene component, never injected: it fetches the player and the definitions from the
// running context when it starts, and stays empty without one. It rests while its screen
// is inactive; UpdateMissionAnim starts it over.

#include <array>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Math.h"
#include "engine/tween/Tween.h"

class GameDefManager;
class PlayerManager;
class ResManager;

namespace engine {
class GameObject;
}  // namespace engine

class StartViewAnimation : public engine::Component {
 public:
  static constexpr int kSlots = 4;
  static constexpr float kMoveSeconds = 2;
  static constexpr float kFirstStepDelay = 1;
  static constexpr float kNextCycleDelay = 0.5f;
  static constexpr float kAlienDestroyDelay = 0.2f;

  void Start() override;
  void OnDisable() override;

  // Starts the scene over for the current group; nothing before the component started.
  void UpdateMissionAnim();
  // The next level to show; advances the running counter.
  int NextLevel();

  const std::vector<int>& animationMonsterIndexList() const { return _animationMonsterIndexList; }
  // The alien shown in slot 0..3; null when the slot shows none.
  engine::GameObject* monster(int slot) const { return _monsterObj[slot].Get(); }
  // The level of the alien last placed in each slot (0 for none yet).
  int monsterLevel(int slot) const { return _monsterLevel[slot]; }

  engine::Vector3 bitePos{0, -150, 0};

 private:
  void FillLevelList();
  void PlayStep(int step);
  void PlayFinal();
  void Bite(int eatenSlot);
  void ClearSlot(int slot);
  void Rest();
  engine::GameObject* Slot(int slot) const { return _slots[slot].Get(); }
  // The field's alien template of that level, its level label hidden; null without one.
  engine::GameObject* CreateSlotAlien(engine::GameObject& slot, int level);

  std::shared_ptr<PlayerManager> _playerManager;
  std::shared_ptr<GameDefManager> _defManager;
  std::shared_ptr<ResManager> _resManager;
  std::array<engine::ObjectHandle, kSlots> _slots{};
  std::array<engine::ObjectHandle, kSlots> _monsterObj{};
  std::array<int, kSlots> _monsterLevel{};
  std::vector<int> _animationMonsterIndexList;
  int _animationMonsterIndex = 0;
  engine::TweenHandle _tweenAnim;
  bool _ready = false;
};
