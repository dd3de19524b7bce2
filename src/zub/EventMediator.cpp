/*
 * Records the key and id of each added listener so that exactly those can be taken back from the
 * shared dispatcher, at the latest on destruction.
 */
#include "zub/EventMediator.h"

namespace zub {

EventMediator::~EventMediator() { RemoveListeners(); }

ListenerId EventMediator::Listen(const EventKey& key, std::function<void()> listener) {
  ListenerId id = contextDispatcher->AddListener(key, std::move(listener));
  _listeners.emplace_back(key, id);
  return id;
}

ListenerId EventMediator::Listen(const EventKey& key, std::function<void(const IEvent&)> listener) {
  ListenerId id = contextDispatcher->AddListener(key, std::move(listener));
  _listeners.emplace_back(key, id);
  return id;
}

void EventMediator::RemoveListeners() {
  // The dispatcher is null if the mediator is destroyed before one was attached.
  if (contextDispatcher) {
    for (const auto& [key, id] : _listeners) contextDispatcher->RemoveListener(key, id);
  }
  _listeners.clear();
}

}  // namespace zub
