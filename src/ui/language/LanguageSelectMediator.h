#pragma once
// The language screen needs nothing of the game beyond its view's own wiring.

#include "ui/language/LanguageSelectView.h"
#include "zub/EventMediator.h"

namespace zub {
class Injector;
}

class LanguageSelectMediator : public zub::ViewMediator<LanguageSelectView> {
 public:
  // The view's own services come with the mediator's.
  void Inject(zub::Injector& in);
  void OnRegister() override;
};
