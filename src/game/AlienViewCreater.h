#pragma once
// The alien spawner: a steady trickle of small groups at a fixed interval and, every so
// often, an announced wave that releases many groups in quick succession.
//
// Positions are local to the field's alien parent and divided by the field zoom, so aliens
// appear at the same screen place whatever the zoom.

#include <cstdint>
#include <memory>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Math.h"

class AlienCreatePosManager;
class AlienManager;
class AlienView;
class GameDefManager;
class GameOption;
class GameView;
class PlayerManager;
class ResManager;

namespace engine {
class Transform;
}

namespace zub {
class IEventDispatcher;
class Injector;
}  // namespace zub

class AlienViewCreater : public engine::Component {
 public:
  void Inject(zub::Injector& in);

  void Init();
  void GameStart();
  void SetAlienWaveCreateTime();
  void OnGamePause();
  void OnGameReview();

  // Instantiates the alien template of the level in the current group under `parent` and
  // gives its actor a fresh record. Null (with an error line) when the template is missing.
  AlienView* CreateAnimalView(int32_t level, engine::Transform* parent);
  // Places one member of a spawn group at `position` and sends it across the field.
  void CreateAlienView(int32_t level, engine::Transform* parent, engine::Vector2 position, int32_t posIndex);
  void AnimalCreateCheck();
  void StartCreateAlienWave();

  void Update() override;

  // The x scale of the game view's first child; 1 while no game view is known.
  float FieldZoom() const;

  std::shared_ptr<zub::IEventDispatcher> dispatcher;
  std::shared_ptr<AlienManager> animalManager;
  std::shared_ptr<ResManager> resManager;
  std::shared_ptr<AlienCreatePosManager> posManager;
  std::shared_ptr<GameDefManager> defManager;
  std::shared_ptr<GameOption> gameOption;
  std::shared_ptr<PlayerManager> playerManager;

  bool startAnimalCreate = false;
  engine::Ref<GameView> gameView;
  float completeCreateTime = 0;
  float alienMoveLength = 0;
  float alienWaveTimeLimit = 60;
  float alienWaveNextCreateTime = 0;
  bool isAlienWaveActive = false;

 private:
  engine::Routine AlienWaveCreateIE();
  int32_t PlayerLevel() const;
  int32_t CurrentGroup() const;
};
