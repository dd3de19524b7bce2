#pragma once
// Binds view classes to mediator classes. A registered view gets one mediator for as long as
// it stays registered; a view must be removed before it is destroyed, since its mediator
// refers to it.

#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "zub/EventMediator.h"
#include "zub/IView.h"
#include "zub/InjectionBinder.h"

namespace zub {

class MediationBinder {
 public:
  template <class V>
  class Builder {
   public:
    // A later To() for the same view class replaces the mediator class.
    template <class M>
    void To() {
      static_assert(std::is_base_of_v<IMediator, M>, "a mediator derives from zub::IMediator");
      static_assert(std::is_default_constructible_v<M>, "a mediator needs a default constructor");
      _binder._bindings[typeid(V)] =
          Factory{[] { return std::shared_ptr<IMediator>(std::make_shared<M>()); },
                  [](IMediator& mediator, Injector& in) { InjectionBinder::SetUp(static_cast<M&>(mediator), in); }};
    }

   private:
    friend class MediationBinder;
    explicit Builder(MediationBinder& binder) : _binder(binder) {}
    MediationBinder& _binder;
  };

  explicit MediationBinder(InjectionBinder& injectionBinder) : _injectionBinder(injectionBinder) {}
  MediationBinder(const MediationBinder&) = delete;
  MediationBinder& operator=(const MediationBinder&) = delete;

  template <class V>
  Builder<V> Bind() {
    static_assert(std::is_base_of_v<IView, V>, "a view implements zub::IView");
    return Builder<V>(*this);
  }
  template <class V>
  bool HasBinding() const {
    return _bindings.count(typeid(V)) > 0;
  }

  // Creates, gives the view to, injects and registers the view's mediator. Registering a view
  // again does nothing. False when no mediator was created (already registered, or no
  // mediator bound to the view's class); the view counts as registered either way.
  bool RegisterView(IView& view);
  // Calls the mediator's OnRemove() and drops it. Does nothing for an unregistered view.
  void RemoveView(IView& view);

  IMediator* GetMediator(const IView& view) const;
  std::size_t MediatorCount() const { return _mediators.size(); }

 private:
  struct Factory {
    std::function<std::shared_ptr<IMediator>()> create;
    std::function<void(IMediator&, Injector&)> setUp;
  };

  InjectionBinder& _injectionBinder;
  std::unordered_map<std::type_index, Factory> _bindings;
  std::unordered_map<const IView*, std::shared_ptr<IMediator>> _mediators;
};

}  // namespace zub
