#pragma once
// Starts a game with the chosen mission's group: the field and HUD open first, the lottery
// over them.

#include <memory>

#include "ui/groupselect/AlienGroupSelectView.h"
#include "zub/EventMediator.h"

class PlayerManager;

namespace zub {
class IEvent;
class Injector;
}  // namespace zub

class AlienGroupSelectMediator : public zub::ViewMediator<AlienGroupSelectView> {
 public:
  // The view's own services come with the mediator's.
  void Inject(zub::Injector& in);
  void OnRegister() override;

  std::shared_ptr<PlayerManager> playerManager;

 private:
  void ConfirmGroupId(const zub::IEvent& event);
  void Back();
};
