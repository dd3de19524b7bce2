#pragma once
// Connects the settings screen to the game: its language button leads to the language
// screen, which takes the settings screen's place.

#include "ui/setting/SettingView.h"
#include "zub/EventMediator.h"

namespace zub {
class Injector;
}

class SettingMediator : public zub::ViewMediator<SettingView> {
 public:
  // The view's own services come with the mediator's.
  void Inject(zub::Injector& in);
  void OnRegister() override;

 private:
  void OpenLanguageChange();
};
