#include "zub/Context.h"

#include <stdexcept>

#include "engine/services/Services.h"

namespace zub {

Context::Context()
    : _dispatcher(std::make_shared<EventDispatcher>()),
      _injectionBinder(std::make_unique<InjectionBinder>()),
      _commandBinder(std::make_unique<CommandBinder>(*_injectionBinder)),
      _mediationBinder(std::make_unique<MediationBinder>(*_injectionBinder)) {
  EventKey::RegisterEnumNamer<ContextEvent>([](int value) { return value == 0 ? std::string("Start") : ""; });
  _injectionBinder->Bind<IEventDispatcher>().ToValue(_dispatcher);
  _dispatcher->SetCommandTrigger([this](const IEvent& event) { _commandBinder->ReactTo(event); });
  if (engine::Services* services = engine::Services::Current(); services && !services->Find<Context>()) {
    services->Set<Context>(this);
    _rootOf = services;
  }
}

Context::~Context() {
  // Someone may keep the dispatcher beyond the context; its listeners point into commands,
  // mediators and services that die with the context, so none of them may run again.
  _dispatcher->SetCommandTrigger(nullptr);
  _dispatcher->SetDispatchObserver(nullptr);
  _dispatcher->RemoveAllListeners();
  if (_rootOf) _rootOf->Unset<Context>(this);
}

void Context::Initialize(ContextStartupFlags flags) {
  if (_initialized) return;
  _initialized = true;
  mapBindings();
  if (flags == ContextStartupFlags::Automatic) Launch();
}

void Context::Launch() {
  if (!_initialized) throw std::logic_error("Context::Launch before Initialize");
  if (_launched) return;
  // Set first: a start-up that fails is not run again by a second launch.
  _launched = true;
  _dispatcher->Dispatch(ContextEvent::Start);
}

Context* Context::Root() {
  engine::Services* services = engine::Services::Current();
  return services ? services->Find<Context>() : nullptr;
}

}  // namespace zub
