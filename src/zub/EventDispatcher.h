#pragma once
// The dispatcher of the context and of every view's local channel.
//
// One dispatch runs, in this order: the dispatch observer (the event trace), the command
// trigger (the commands bound to the key, in binding order), then the listeners in the
// order they were added. Commands first, so that a command bound to a key can prepare
// state that the key's listeners read.
//
// The listeners of a dispatch are fixed when it begins: a listener added meanwhile for the
// same key first runs on the next dispatch, and one removed meanwhile no longer runs.
// An exception from a listener or command ends the dispatch and reaches the caller.

#include <memory>
#include <unordered_map>
#include <vector>

#include "zub/IEventDispatcher.h"

namespace zub {

class EventDispatcher final : public IEventDispatcher {
 public:
  using DispatchObserver = std::function<void(const EventKey&, const std::any&)>;
  using CommandTrigger = std::function<void(const IEvent&)>;

  ListenerId AddListener(const EventKey& key, std::function<void()> listener) override;
  ListenerId AddListener(const EventKey& key, std::function<void(const IEvent&)> listener) override;
  bool RemoveListener(const EventKey& key, ListenerId id) override;
  // Also stops the listeners of a dispatch in progress.
  void RemoveAllListeners();

  bool HasListener(const EventKey& key) const override;
  std::size_t ListenerCount(const EventKey& key) const override;

  void Dispatch(const EventKey& key) override;
  void Dispatch(const EventKey& key, std::any data) override;

  // Sees every dispatch, also of keys nobody listens to. An empty function removes it.
  void SetDispatchObserver(DispatchObserver observer) { _observer = std::move(observer); }
  // The context points this at its command binder.
  void SetCommandTrigger(CommandTrigger trigger) { _trigger = std::move(trigger); }

 private:
  struct Listener {
    ListenerId id = 0;
    std::function<void()> plain;
    std::function<void(const IEvent&)> withEvent;
    bool removed = false;
  };
  using ListenerList = std::vector<std::shared_ptr<Listener>>;

  ListenerId Add(const EventKey& key, std::shared_ptr<Listener> listener);

  std::unordered_map<EventKey, ListenerList> _listeners;
  ListenerId _nextId = 1;
  DispatchObserver _observer;
  CommandTrigger _trigger;
};

}  // namespace zub
