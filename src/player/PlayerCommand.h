#pragma once
// Start-up command of the player area: turns game events into changes of the player.

#include "app/BasedCommand.h"
#include "zub/IEvent.h"

class PlayerCommand : public BasedCommand {
 public:
  void Execute() override;

  void AlienGroupSet(const zub::IEvent& event);
  void AlienLevelSet(const zub::IEvent& event);
  void UserUpdateExp(const zub::IEvent& event);
  void UserUpdateScore(const zub::IEvent& event);
  void UserUpdateHp(const zub::IEvent& event);
  void SetExpMulit();
  void ResetExpMulit();
  void OnGameOver();
  void OnGameReview();
  void OnGameStarted();
  void ClearUserScore();
};
