#pragma once
// Turns the start screen's requests into the game's events.

#include <memory>

#include "ui/start/StartPanelView.h"
#include "zub/EventMediator.h"

class PlayerManager;

namespace zub {
class Injector;
}

class StartPanelMediator : public zub::ViewMediator<StartPanelView> {
 public:
  // The view's own services come with the mediator's.
  void Inject(zub::Injector& in);
  void OnRegister() override;

  std::shared_ptr<PlayerManager> playerManager;

 private:
  void ShowGroupSelectPanel();
  void ShowSettingPanel();
  void GameStart();
};
