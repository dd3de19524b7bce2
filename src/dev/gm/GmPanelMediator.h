#pragma once
// Gives the cheat panel its services and closes it through the popup stack.

#include <memory>

#include "zub/EventMediator.h"

class GmPanel;
class PopupMediator;

namespace zub {
class Injector;
}

class GmPanelMediator : public zub::ViewMediator<GmPanel> {
 public:
  void Inject(zub::Injector& in);
  void OnRegister() override;
  void Close();

  std::shared_ptr<PopupMediator> popupMediator;
};
