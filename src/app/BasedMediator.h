#pragma once
// Base of mediators that want the screen registry besides the context dispatcher (which
// zub::EventMediator already receives).

#include "zub/EventMediator.h"

class BasedMediator : public zub::EventMediator {
  // viewRegistry (the injected ViewRegistry) and AddView(name, view), which passes both to
  // viewRegistry.AddView, come with the panel framework's ViewRegistry.
};
