#pragma once
// Base of mediators that want the screen registry besides the context dispatcher (which
// zub::EventMediator already receives). A derived mediator with an Inject of its own calls
// BasedMediator::Inject from it.

#include <memory>

#include "ui/PanelKeys.h"
#include "ui/ViewRegistry.h"
#include "zub/EventMediator.h"
#include "zub/InjectionBinder.h"

class BasedView;

class BasedMediator : public zub::EventMediator {
 public:
  void Inject(zub::Injector& in) { viewRegistry = in.Get<ViewRegistry>(); }

  void AddView(PanelKeys name, BasedView* view) { viewRegistry->AddView(name, view); }

  std::shared_ptr<ViewRegistry> viewRegistry;
};
