#pragma once
// Mediators connect one view to the context. The mediation binder gives a mediator its view
// and (for an EventMediator) the context dispatcher before the mediator's own Inject runs,
// then calls OnRegister(); OnRemove() runs when the view goes.

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "zub/IEventDispatcher.h"
#include "zub/IView.h"
#include "zub/TypeName.h"

namespace zub {

class IMediator {
 public:
  virtual ~IMediator() = default;
  virtual void OnRegister() {}
  virtual void OnRemove() {}

  IView* GetView() const { return _view; }

  // The view as its concrete class; throws std::logic_error when it is of another class.
  template <class V>
  V& ViewAs() const {
    auto* typed = dynamic_cast<V*>(_view);
    if (!typed) throw std::logic_error("mediator's view is not a " + TypeName<V>());
    return *typed;
  }

 protected:
  virtual void AttachView(IView& view) { _view = &view; }

 private:
  friend class MediationBinder;
  IView* _view = nullptr;
};

// A mediator with the context dispatcher. Listeners added through Listen() are removed when
// the view is removed, so no listener outlives its mediator.
class EventMediator : public IMediator {
 public:
  ~EventMediator() override;

 protected:
  ListenerId Listen(const EventKey& key, std::function<void()> listener);
  ListenerId Listen(const EventKey& key, std::function<void(const IEvent&)> listener);

  std::shared_ptr<IEventDispatcher> contextDispatcher;

 private:
  friend class MediationBinder;
  void AttachDispatcher(std::shared_ptr<IEventDispatcher> dispatcher) { contextDispatcher = std::move(dispatcher); }
  void RemoveListeners();

  std::vector<std::pair<EventKey, ListenerId>> _listeners;
};

// An EventMediator whose `view` field holds its view typed.
template <class V>
class ViewMediator : public EventMediator {
 protected:
  void AttachView(IView& v) override {
    EventMediator::AttachView(v);
    view = &ViewAs<V>();
  }

  V* view = nullptr;
};

}  // namespace zub
