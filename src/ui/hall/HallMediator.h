#pragma once
// Connects the HUD to the game's events, and turns its bomb use and the end of the prop
// countdowns into the game's events.

#include <memory>

#include "ui/hall/HallView.h"
#include "zub/EventMediator.h"

class PlayerManager;

namespace zub {
class Injector;
}

class HallMediator : public zub::ViewMediator<HallView> {
 public:
  // The view's own services come with the mediator's.
  void Inject(zub::Injector& in);
  void OnRegister() override;

  std::shared_ptr<PlayerManager> playerManager;

 private:
  void OnGameStarted();
  void OnGameReview();
  void OnBombUse();
};
