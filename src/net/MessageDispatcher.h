/*
 * Forwards every call of the dispatcher interface to one private zub::EventDispatcher, which holds
 * the listeners and does the delivery. The ids that AddListener returns come from that inner
 * object, so a listener can be removed only through the dispatcher it was added to.
 */
#pragma once
// The shared IMessageDispatcher: a framework event dispatcher under its own key, so that
// message op codes never meet the application's events.

#include "net/IMessageDispatcher.h"
#include "zub/EventDispatcher.h"

class MessageDispatcher final : public IMessageDispatcher {
 public:
  zub::ListenerId AddListener(const zub::EventKey& key, std::function<void()> listener) override {
    return _dispatcher.AddListener(key, std::move(listener));
  }
  zub::ListenerId AddListener(const zub::EventKey& key, std::function<void(const zub::IEvent&)> listener) override {
    return _dispatcher.AddListener(key, std::move(listener));
  }
  bool RemoveListener(const zub::EventKey& key, zub::ListenerId id) override {
    return _dispatcher.RemoveListener(key, id);
  }
  bool HasListener(const zub::EventKey& key) const override { return _dispatcher.HasListener(key); }
  std::size_t ListenerCount(const zub::EventKey& key) const override { return _dispatcher.ListenerCount(key); }
  void Dispatch(const zub::EventKey& key) override { _dispatcher.Dispatch(key); }
  void Dispatch(const zub::EventKey& key, std::any data) override { _dispatcher.Dispatch(key, std::move(data)); }

 private:
  // Listeners live in this member alone, so a key that equals one used on another dispatcher still
  // reaches only those added here.
  zub::EventDispatcher _dispatcher;
};
