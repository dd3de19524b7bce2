#pragma once
// Turns the pause screen's tap into the game's resume.

#include "ui/pause/GamePauseView.h"
#include "zub/EventMediator.h"

namespace zub {
class Injector;
}

class GamePauseMediator : public zub::ViewMediator<GamePauseView> {
 public:
  void Inject(zub::Injector& in);
  void OnRegister() override;
};
