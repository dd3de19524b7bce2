#pragma once
// An event as listeners and commands see it: the key it was dispatched under and its data
// (empty when the event carries none).

#include <any>

#include "zub/EventKey.h"

namespace zub {

class IEvent {
 public:
  virtual ~IEvent() = default;
  virtual const EventKey& Key() const = 0;
  virtual const std::any& Data() const = 0;

  // The data as T, or null when the event carries no data or data of another type.
  template <class T>
  const T* DataAs() const {
    return std::any_cast<T>(&Data());
  }
};

class Event final : public IEvent {
 public:
  Event() = default;
  Event(EventKey key, std::any data) : _key(std::move(key)), _data(std::move(data)) {}
  Event(const IEvent& other) : _key(other.Key()), _data(other.Data()) {}  // NOLINT(google-explicit-constructor)

  const EventKey& Key() const override { return _key; }
  const std::any& Data() const override { return _data; }

 private:
  EventKey _key;
  std::any _data;
};

}  // namespace zub
