#pragma once
// Turns the lottery's choices into the start of a game: the starting level, the start, and
// after a paid draw the slot report.

#include <memory>

#include "ui/lottery/AlienLotteryView.h"
#include "zub/EventMediator.h"

class AdsServiceLike;

namespace zub {
class Injector;
}

class AlienLotteryMediator : public zub::ViewMediator<AlienLotteryView> {
 public:
  // The view's own services come with the mediator's.
  void Inject(zub::Injector& in);
  void OnRegister() override;

  std::shared_ptr<AdsServiceLike> adsServiceLike;

 private:
  void OnPlayerDraw();
  void OnRewarded();
  void OnPlayerPass();
  void OnDrawComplete();

  // The video may pay out after this mediator is gone; its callback checks this first.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
