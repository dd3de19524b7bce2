#pragma once
// The revive screen's choices: a rewarded video revives the same game, refusing (or the
// countdown running out) leads to the game-over screen.

#include <memory>

#include "ui/fail/GameFailView.h"
#include "zub/EventMediator.h"

class AdsServiceLike;
class PlayerManager;

namespace zub {
class Injector;
}

class GameFailMediator : public zub::ViewMediator<GameFailView> {
 public:
  void Inject(zub::Injector& in);
  void OnRegister() override;

  std::shared_ptr<PlayerManager> playerManager;
  std::shared_ptr<AdsServiceLike> serviceLike;

 private:
  void AdReview();
  void Revive();
  void RefuseReview();
};
