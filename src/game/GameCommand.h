#pragma once
// Start-up command of the gameplay area: the control flow of one game on the field.

#include "app/BasedCommand.h"
#include "zub/IEvent.h"

class GameCommand : public BasedCommand {
 public:
  void Execute() override;

  void OnGameStart();
  void UserLevelUp();
  void InitGameController();
  void OnGamePause();
  void OnGameReview();
  void OnGamePauseOver();
  void OnGameOver();
  void ComobCheck();
  void BigPropGet(const zub::IEvent& event);
  void ClearPropGet(const zub::IEvent& event);
  void DoubleExpPropGet(const zub::IEvent& event);
  void LevelUpPropGet(const zub::IEvent& event);
  void BigPropEffectFinish();
  void PlayShakeEffect();
  void UserUpdateHp();
  void SetAvatarInivincible();
  void ClearUserAlien();
  void GameOverViewOpen(const zub::IEvent& event);
};
