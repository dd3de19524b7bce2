#pragma once
// Start-up command of the player area: turns game events into changes of the player.
// Its listeners stay for the application's life. An event without the data its handler
// needs is logged and ignored.

#include <memory>

#include "core/BasedCommand.h"
#include "zub/IEvent.h"

class GameDefManager;
class PlayerManager;

namespace zub {
class Injector;
}

class PlayerCommand : public BasedCommand {
 public:
  void Inject(zub::Injector& in);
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

  std::shared_ptr<PlayerManager> playerManager;
  std::shared_ptr<GameDefManager> gameDefManager;

  // Hit points of a new game and of a cleared one; deliberately not the option's maxHpCount.
  static constexpr int kStartHpCount = 3;
};
