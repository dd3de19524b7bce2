#pragma once
// The context: the context dispatcher, the injection container, the command binder and the
// mediation binder, and the launch that fires ContextEvent::Start.
//
// Two-phase start: construct, then Initialize(). Initialize runs the derived class's
// mapBindings(), which a constructor could not do (a virtual call made while constructing
// the base reaches the base's version), and launches unless the launch is manual.
// Context::Create<C>(flags) does both steps.
//
// The first context constructed for an engine becomes that engine's root context until it
// is destroyed; objects that are never injected reach the container through Root(). The
// root is kept with the engine's services (engine/services/Services.h), not in a global: a
// context made while no engine is in use is the root of none.

#include <memory>
#include <utility>

#include "zub/CommandBinder.h"
#include "zub/EventDispatcher.h"
#include "zub/InjectionBinder.h"
#include "zub/MediationBinder.h"

namespace engine {
class Services;
}

namespace zub {

enum class ContextEvent { Start };

enum class ContextStartupFlags { Automatic, ManualLaunch };

class Context {
 public:
  Context();
  virtual ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  template <class C, class... Args>
  static std::unique_ptr<C> Create(ContextStartupFlags flags, Args&&... args) {
    static_assert(std::is_base_of_v<Context, C>, "C must derive from zub::Context");
    auto context = std::make_unique<C>(std::forward<Args>(args)...);
    context->Initialize(flags);
    return context;
  }

  // Runs mapBindings() once; later calls do nothing.
  void Initialize(ContextStartupFlags flags = ContextStartupFlags::Automatic);
  // Dispatches ContextEvent::Start on the first call after Initialize(); later calls do
  // nothing. Throws std::logic_error before Initialize().
  void Launch();
  bool IsInitialized() const { return _initialized; }
  bool IsLaunched() const { return _launched; }

  // Bound in the container under IEventDispatcher.
  std::shared_ptr<EventDispatcher> GetContextDispatcher() const { return _dispatcher; }
  InjectionBinder& GetInjectionBinder() { return *_injectionBinder; }
  CommandBinder& GetCommandBinder() { return *_commandBinder; }
  MediationBinder& GetMediationBinder() { return *_mediationBinder; }

  // The root context of the engine in use on this thread; null when there is none.
  static Context* Root();

 protected:
  virtual void mapBindings() {}

 private:
  std::shared_ptr<EventDispatcher> _dispatcher;
  std::unique_ptr<InjectionBinder> _injectionBinder;
  std::unique_ptr<CommandBinder> _commandBinder;
  std::unique_ptr<MediationBinder> _mediationBinder;
  engine::Services* _rootOf = nullptr;  // the services this context is the root of
  bool _initialized = false;
  bool _launched = false;
};

}  // namespace zub
