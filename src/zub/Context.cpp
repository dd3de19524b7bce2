#include "zub/Context.h"

#include <stdexcept>

namespace zub {
namespace {

Context* rootContext = nullptr;

}  // namespace

Context::Context()
    : _dispatcher(std::make_shared<EventDispatcher>()),
      _injectionBinder(std::make_unique<InjectionBinder>()),
      _commandBinder(std::make_unique<CommandBinder>(*_injectionBinder)),
      _mediationBinder(std::make_unique<MediationBinder>(*_injectionBinder)) {
  EventKey::RegisterEnumNamer<ContextEvent>([](int value) { return value == 0 ? std::string("Start") : ""; });
  _injectionBinder->Bind<IEventDispatcher>().ToValue(_dispatcher);
  _dispatcher->SetCommandTrigger([this](const IEvent& event) { _commandBinder->ReactTo(event); });
  if (!rootContext) rootContext = this;
}

Context::~Context() {
  // Someone may keep the dispatcher beyond the context; its listeners point into commands,
  // mediators and services that die with the context, so none of them may run again.
  _dispatcher->SetCommandTrigger(nullptr);
  _dispatcher->SetDispatchObserver(nullptr);
  _dispatcher->RemoveAllListeners();
  if (rootContext == this) rootContext = nullptr;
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

Context* Context::Root() { return rootContext; }

}  // namespace zub
