#pragma once
// Connects the game field to the context: the zoom as the avatar grows, freezing the
// aliens on pause, the damage flash and shake, and the screen-clearing bomb.

#include <memory>

#include "zub/EventMediator.h"

class AlienManager;
class GameDefManager;
class GameView;
class PlayerManager;
class ResManager;

namespace zub {
class Injector;
}

class GameMediator : public zub::ViewMediator<GameView> {
 public:
  void Inject(zub::Injector& in);
  void OnRegister() override;

  void UserLevelUp();
  void OnGamePause();
  void OnGameOver();
  void OnGameReview();
  void OnGamePauseOver();
  void ClearCurrentGame();
  void PlayHurtEffect();
  void ShowAlienWaveNotice();
  void HideGameView();
  void CheckViewScale();

  std::shared_ptr<GameDefManager> defManager;
  std::shared_ptr<PlayerManager> playerManager;
  std::shared_ptr<ResManager> resManager;
  std::shared_ptr<AlienManager> alienManager;

 private:
  float LevelScaleRatio() const;
};
