#pragma once
// The running context for objects that are made from templates and never injected (the
// alien actors). Both operations throw std::logic_error when no context exists and
// zub::InjectionException when the type is not bound.

#include <memory>
#include <stdexcept>

#include "zub/Context.h"
#include "zub/IEventDispatcher.h"

class ContextLocator {
 public:
  static std::shared_ptr<zub::IEventDispatcher> GetContextDispatcher() { return GetInstance<zub::IEventDispatcher>(); }

  template <class T>
  static std::shared_ptr<T> GetInstance() {
    zub::Context* root = zub::Context::Root();
    if (!root) throw std::logic_error("ContextLocator: no application context is running");
    return root->GetInjectionBinder().GetInstance<T>();
  }
};
