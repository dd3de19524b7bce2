#pragma once
// Base of every screen view: a scene component that is also a view of the framework.
// Views talk to their own mediator through `eventDispatcher()`, a local channel that is
// never the context dispatcher (so never traced). Header-only: views live in the screen
// libraries, which sit below the application library.

#include <memory>

#include "engine/scene/Component.h"
#include "zub/Context.h"
#include "zub/EventDispatcher.h"
#include "zub/IView.h"

class BasedView : public engine::Component, public zub::View {
 public:
  // Created empty on the first read when none was set.
  const std::shared_ptr<zub::EventDispatcher>& eventDispatcher() {
    if (!_eventDispatcher) _eventDispatcher = std::make_shared<zub::EventDispatcher>();
    return _eventDispatcher;
  }
  void SetEventDispatcher(std::shared_ptr<zub::EventDispatcher> dispatcher) {
    _eventDispatcher = std::move(dispatcher);
  }

  // Views that a panel registers at a later moment return false.
  virtual bool registerWithContext() const { return true; }

  // Registers with the root context once, which creates and attaches the mediator. Without
  // a context there is nothing to register with, and a later call may still do it.
  void BindToContext() {
    if (!registerWithContext() || IsRegisteredWithContext()) return;
    if (zub::Context* root = zub::Context::Root()) root->GetMediationBinder().RegisterView(*this);
  }

  // The mediator refers to this view, so it goes first.
  void OnDestroy() override {
    if (!IsRegisteredWithContext()) return;
    if (zub::Context* root = zub::Context::Root()) root->GetMediationBinder().RemoveView(*this);
  }

 private:
  std::shared_ptr<zub::EventDispatcher> _eventDispatcher;
};
