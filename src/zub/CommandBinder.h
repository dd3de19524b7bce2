#pragma once
// Binds event keys to command types. On a dispatch of a bound key, each bound type is
// created anew, injected (an EventCommand also gets the context dispatcher and the event)
// and executed, in binding order, each to completion before the next.
//
// A command type is any default-constructible class with a public `void Execute()`.

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "zub/EventCommand.h"
#include "zub/EventKey.h"
#include "zub/IEvent.h"
#include "zub/IEventDispatcher.h"
#include "zub/InjectionBinder.h"

namespace zub {

template <class C>
concept Command = std::is_default_constructible_v<C> && requires(C& command) {
  command.Execute();
};

class CommandBinder {
  using Retained = std::vector<std::shared_ptr<void>>;
  using Runner = void (*)(InjectionBinder&, const IEvent&, Retained&);

 public:
  class Binding {
   public:
    // Appends a command type; one type may appear more than once.
    template <Command C>
    Binding& To() {
      _types.emplace_back(typeid(C));
      _runners.push_back(&Run<C>);
      return *this;
    }
    // The binding removes itself when its key is first dispatched (before its commands run,
    // so a dispatch of the same key from inside one of them finds nothing bound).
    Binding& Once() {
      _once = true;
      return *this;
    }
    bool IsOnce() const { return _once; }
    const std::vector<std::type_index>& CommandTypes() const { return _types; }

   private:
    friend class CommandBinder;
    std::vector<std::type_index> _types;
    std::vector<Runner> _runners;
    bool _once = false;
  };

  explicit CommandBinder(InjectionBinder& injectionBinder) : _injectionBinder(injectionBinder) {}
  CommandBinder(const CommandBinder&) = delete;
  CommandBinder& operator=(const CommandBinder&) = delete;

  // Binding the same key again adds to its existing binding. The reference stays valid until
  // the key is unbound.
  Binding& Bind(const EventKey& key);
  void Unbind(const EventKey& key);
  bool HasBinding(const EventKey& key) const;
  const Binding* GetBinding(const EventKey& key) const;

  // Runs the commands bound to the event's key; the context dispatcher calls this for every
  // dispatch. Exceptions from a command propagate and skip the commands after it.
  void ReactTo(const IEvent& event);

  std::size_t RetainedCount() const { return _retained.size(); }

 private:
  template <class C>
  static void Run(InjectionBinder& binder, const IEvent& event, Retained& retained) {
    auto command = std::make_shared<C>();
    Injector in(binder, &event);
    if constexpr (std::is_base_of_v<EventCommand, C>) {
      static_cast<EventCommand&>(*command).Attach(in.Get<IEventDispatcher>(), event);
      InjectionBinder::SetUp(*command, in);
      // Kept even when Execute fails: listeners it added before failing still point at it.
      try {
        command->Execute();
      } catch (...) {
        if (command->IsRetained()) retained.push_back(command);
        throw;
      }
      if (command->IsRetained()) retained.push_back(command);
    } else {
      InjectionBinder::SetUp(*command, in);
      command->Execute();
    }
  }

  InjectionBinder& _injectionBinder;
  std::unordered_map<EventKey, std::unique_ptr<Binding>> _bindings;
  Retained _retained;
};

}  // namespace zub
