#pragma once
// Start-up command of the gameplay area: the control flow of one game on the field. One
// object for the whole run, so its state carries over from game to game.

#include <cstdint>
#include <functional>
#include <memory>

#include "ads/EventSource.h"
#include "core/BasedCommand.h"
#include "zub/IEvent.h"

class AdsServiceLike;
class AlienCreatePosManager;
class AlienViewCreater;
class ComobCheckController;
class MouseActionController;
class PlayerManager;
class PropCreater;
class ResManager;

namespace zub {
class Injector;
}

class GameCommand : public BasedCommand {
 public:
  // A pad in the player's hands shakes harder for a hurt than the shake of every bite.
  static constexpr float kHurtRumbleStrength = 0.8f;
  static constexpr float kHurtRumbleSeconds = 0.25f;

  void Inject(zub::Injector& in);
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
  // Rumbles the pads when the avatar is hurt, while vibration is on.
  void RumbleHurt();
  void UserUpdateHp();
  void SetAvatarInivincible();
  void ClearUserAlien();
  void GameOverViewOpen(const zub::IEvent& event);

  void BigPropReveive();
  void ClearPropReceive();
  void DoubleExpPropReceive();
  void LevelUpPropReceive();

  std::shared_ptr<ResManager> resManager;
  std::shared_ptr<AlienCreatePosManager> posManager;
  std::shared_ptr<AlienViewCreater> viewCreater;
  std::shared_ptr<MouseActionController> actionController;
  std::shared_ptr<ComobCheckController> comobCheckController;
  std::shared_ptr<PropCreater> propCreater;
  std::shared_ptr<PlayerManager> playerManager;
  std::shared_ptr<AdsServiceLike> serviceLike;

  // From GameStarted until the game ends (GameOver, or ClearGameView on the way home).
  bool isGameStart = false;
  bool isInitComplete = false;
  int32_t missionLevel() const { return _missionLevel; }

 private:
  // Grants `receive` as the prop's ad type asks: at once, after an interstitial, or only
  // when a rewarded video is earned; an unknown type grants nothing.
  void ReceiveByAdType(const zub::IEvent& event, EventSource source, std::function<void()> receive);
  void ResumeServices();

  int32_t _missionLevel = 1;
};
