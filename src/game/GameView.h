#pragma once
// The game field: the parent of every alien and prop (its scale is the field zoom), the
// avatar's root, the red damage overlay and the level-label marker.
//
// `alienPar` must stay the view object's first child: the spawners read the zoom as the x
// scale of that child. The field background is the "bg" image two levels up.

#include <memory>
#include <vector>

#include "core/BasedView.h"
#include "engine/scene/Math.h"

class AlienView;
class MouseActionController;
class PlayerManager;
class ResManager;

namespace engine {
class Transform;
}

namespace zub {
class Injector;
}

class GameView : public BasedView {
 public:
  static constexpr const char* kBgName = "bg";
  static constexpr const char* kBgSpritePrefix = "UI/Bg/";
  static constexpr const char* kHaloName = "avatarHalo";
  // The damage overlay at rest; the flash fades it out and back four times.
  static constexpr engine::Color kRedNoticeColor{1, 0, 0, 0.45f};

  // The field in the running scene, inactive or not; objects being destroyed do not count.
  static GameView* FindInScene();

  // Views are not made by the container; the mediator hands its injector over.
  void Inject(zub::Injector& in);

  void Awake() override;

  // Gives the spawners and the avatar controller their anchors on this field.
  void Init();
  void UpdateMainBg();
  void DoScaleRatio(float ratio);
  void GamePause();
  void GameReview();
  void ClearActiveAlien();
  std::vector<AlienView*> GetCurrentAlien() const;
  void DoHurtDg();
  void DoHurtRotate();

  std::shared_ptr<ResManager> resManager;
  std::shared_ptr<MouseActionController> actionController;
  std::shared_ptr<PlayerManager> playerManager;

  engine::Transform* alienPar = nullptr;
  engine::Transform* avatarAlien = nullptr;
  engine::Transform* redNotice = nullptr;
  engine::Transform* basePlate = nullptr;
  // The player's mark under the avatar; optional.
  engine::Transform* avatarHalo = nullptr;

 private:
  void FindAnchors();
};
