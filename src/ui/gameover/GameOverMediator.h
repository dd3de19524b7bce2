#pragma once
// The game-over screen's three ways on: the next game (after an interstitial from the score
// button, or straight away), or back to the start screen.

#include <memory>

#include "ui/gameover/GameOverView.h"
#include "zub/EventMediator.h"

class AdsServiceLike;

namespace zub {
class Injector;
}

class GameOverMediator : public zub::ViewMediator<GameOverView> {
 public:
  void Inject(zub::Injector& in);
  void OnRegister() override;

  std::shared_ptr<AdsServiceLike> serviceLike;

 private:
  void AdScore();
  void ContinueGame();
  void ReturnToLobby();
};
