/*
 * Keeps an ordered listener list per key and runs it synchronously. The table and the snapshot
 * taken by a running dispatch share the same listener entries, so a removed flag set through the
 * table is seen by that dispatch. AddListener fills exactly one of an entry's two callbacks, and
 * Dispatch chooses the call by which one is set.
 */
#include "zub/EventDispatcher.h"

#include <algorithm>
#include <stdexcept>

namespace zub {

ListenerId EventDispatcher::AddListener(const EventKey& key, std::function<void()> listener) {
  if (!listener) throw std::invalid_argument("EventDispatcher: empty listener for " + key.Name());
  auto entry = std::make_shared<Listener>();
  entry->plain = std::move(listener);
  return Add(key, std::move(entry));
}

ListenerId EventDispatcher::AddListener(const EventKey& key, std::function<void(const IEvent&)> listener) {
  if (!listener) throw std::invalid_argument("EventDispatcher: empty listener for " + key.Name());
  auto entry = std::make_shared<Listener>();
  entry->withEvent = std::move(listener);
  return Add(key, std::move(entry));
}

ListenerId EventDispatcher::Add(const EventKey& key, std::shared_ptr<Listener> listener) {
  // One counter serves all keys, so an id is unique within this dispatcher and 0 is never handed
  // out.
  listener->id = _nextId++;
  ListenerId id = listener->id;
  _listeners[key].push_back(std::move(listener));
  return id;
}

bool EventDispatcher::RemoveListener(const EventKey& key, ListenerId id) {
  auto it = _listeners.find(key);
  if (it == _listeners.end()) return false;
  auto& list = it->second;
  auto found = std::find_if(list.begin(), list.end(), [id](const auto& l) { return l->id == id; });
  if (found == list.end()) return false;
  // A dispatch in progress holds its own copy of the list; the flag tells it to skip this one.
  (*found)->removed = true;
  list.erase(found);
  // Erasing the entry destroys `list`, so nothing may touch that reference afterwards.
  if (list.empty()) _listeners.erase(it);
  return true;
}

void EventDispatcher::RemoveAllListeners() {
  for (auto& [key, list] : _listeners) {
    // The flags must be set before the clear, which drops the table's only path to these entries.
    for (auto& listener : list) listener->removed = true;
  }
  _listeners.clear();
}

bool EventDispatcher::HasListener(const EventKey& key) const { return ListenerCount(key) > 0; }

std::size_t EventDispatcher::ListenerCount(const EventKey& key) const {
  auto it = _listeners.find(key);
  return it == _listeners.end() ? 0 : it->second.size();
}

void EventDispatcher::Dispatch(const EventKey& key) { Dispatch(key, std::any()); }

void EventDispatcher::Dispatch(const EventKey& key, std::any data) {
  // Copied before the observer and trigger run, since either may change the table. With listeners
  // A and B, if A removes B and adds C, this dispatch runs only A and the next runs A, then C.
  ListenerList snapshot;
  if (auto it = _listeners.find(key); it != _listeners.end()) snapshot = it->second;

  Event event(key, std::move(data));
  if (_observer) _observer(event.Key(), event.Data());
  if (_trigger) _trigger(event);

  for (const auto& listener : snapshot) {
    if (listener->removed) continue;
    if (listener->plain) {
      listener->plain();
    } else {
      listener->withEvent(event);
    }
  }
}

}  // namespace zub
