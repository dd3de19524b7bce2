#pragma once
// Synchronous event dispatch: Dispatch returns after everything that reacts to the key has
// run, in the order it was added. A key nobody listens to is dropped.

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "zub/EventKey.h"
#include "zub/IEvent.h"

namespace zub {

using ListenerId = std::uint64_t;

class IEventDispatcher {
 public:
  virtual ~IEventDispatcher() = default;

  // Both kinds of listener of one key share one ordered list. Returns an id for RemoveListener.
  virtual ListenerId AddListener(const EventKey& key, std::function<void()> listener) = 0;
  virtual ListenerId AddListener(const EventKey& key, std::function<void(const IEvent&)> listener) = 0;
  // False when the id was not listening to the key.
  virtual bool RemoveListener(const EventKey& key, ListenerId id) = 0;

  virtual bool HasListener(const EventKey& key) const = 0;
  virtual std::size_t ListenerCount(const EventKey& key) const = 0;

  // Data travels in a std::any: pass std::string rather than a string literal, so that
  // listeners can read it back as std::string.
  virtual void Dispatch(const EventKey& key) = 0;
  virtual void Dispatch(const EventKey& key, std::any data) = 0;
};

}  // namespace zub
