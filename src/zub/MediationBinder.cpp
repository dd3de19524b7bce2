/*
 * Gives a registered view a mediator and keeps it in a map under the view's address until the view
 * is removed. Making and injecting are separate stored functions, so the view and the dispatcher
 * are attached before injection runs.
 */
#include "zub/MediationBinder.h"

#include "zub/IEventDispatcher.h"

namespace zub {

bool MediationBinder::RegisterView(IView& view) {
  if (_mediators.count(&view) > 0) return false;
  auto binding = _bindings.find(view.ViewType());
  if (binding == _bindings.end()) {
    view.SetRegisteredWithContext(true);
    return false;
  }
  // A copy, so the functions stay alive even if the code they run replaces this binding.
  Factory factory = binding->second;

  std::shared_ptr<IMediator> mediator = factory.create();
  mediator->AttachView(view);
  Injector in(_injectionBinder);
  if (auto* eventMediator = dynamic_cast<EventMediator*>(mediator.get())) {
    eventMediator->AttachDispatcher(in.Get<IEventDispatcher>());
  }
  factory.setUp(*mediator, in);

  // Stored before OnRegister so that a registration from inside it finds the mediator.
  _mediators.emplace(&view, mediator);
  view.SetRegisteredWithContext(true);
  mediator->OnRegister();
  return true;
}

void MediationBinder::RemoveView(IView& view) {
  view.SetRegisteredWithContext(false);
  auto it = _mediators.find(&view);
  if (it == _mediators.end()) return;
  // Taken out of the map first, so OnRemove() already finds the view unregistered, while this
  // pointer keeps the mediator alive until the end.
  std::shared_ptr<IMediator> mediator = std::move(it->second);
  _mediators.erase(it);
  mediator->OnRemove();
  if (auto* eventMediator = dynamic_cast<EventMediator*>(mediator.get())) eventMediator->RemoveListeners();
}

IMediator* MediationBinder::GetMediator(const IView& view) const {
  auto it = _mediators.find(&view);
  return it == _mediators.end() ? nullptr : it->second.get();
}

}  // namespace zub
