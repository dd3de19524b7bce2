#pragma once
// Releases one prop of each kind at its own interval while a game runs. A prop enters at a
// spawn point, bobs, crosses the field in kCrossSeconds and disappears at the far side; its
// size on screen is the same at every zoom. The timers hold during a pause, and the pause
// removes every prop on the field.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "game/AlienPropType.h"

class AlienCreatePosManager;
class GameDefManager;
class GameOption;
class GameView;
class ResManager;

namespace engine {
class GameObject;
}

namespace zub {
class Injector;
}

class PropCreater : public engine::Component {
 public:
  static constexpr float kCrossSeconds = 10;
  static constexpr float kBobHeight = 30;
  static constexpr float kBobSeconds = 1;
  static constexpr int kDeveloperSpawnPoint = 3;

  void Inject(zub::Injector& in);

  void Init();
  void GameStart();
  void OnGamePause();
  void OnGameResumse();
  void ClearActiveProps();
  // Makes a prop of that kind at a random spawn point; returns its root (null when the
  // resources cannot make one).
  engine::GameObject* CreatProp(AlienPropType propType);
  // For the developer panel: a random kind at spawn point 3.
  engine::GameObject* Gm_RandomCreaterProp();

  void Update() override;

  // The ad option of a kind; 0 for a kind outside the four.
  int32_t AdStateOf(AlienPropType propType) const;

  std::shared_ptr<GameOption> gameOption;
  std::shared_ptr<GameDefManager> defManager;
  std::shared_ptr<ResManager> resManager;
  std::shared_ptr<AlienCreatePosManager> posManager;

  // Found at game start, for the field zoom; null until then.
  engine::Ref<GameView> gameView;
  int32_t bigPropCreateDelay = 0;
  int32_t levelupPropCreateDelay = 0;
  int32_t boomPropCreateDelay = 0;
  int32_t expPropCreateDelay = 0;
  bool startCheckCreateTime = false;
  float bigPropCreateTime = 0;
  float levelupPropCreateTime = 0;
  float boomPropCreateTime = 0;
  float expPropCreateTime = 0;
  std::vector<engine::TweenHandle> activeTween;
  std::vector<engine::ObjectHandle> activeProp;

 private:
  engine::GameObject* MakeProp(AlienPropType propType, float x, float y);
  float FieldZoom() const;
  void Forget(engine::ObjectHandle root, engine::TweenHandle tween);
};
