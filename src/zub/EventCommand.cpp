/*
 * Gives a command its own copy of the event, which outlasts the one local to the dispatch, and
 * marks the command retained before its listener reaches the dispatcher.
 */
#include "zub/EventCommand.h"

namespace zub {

void EventCommand::Attach(std::shared_ptr<IEventDispatcher> dispatcher, const IEvent& event) {
  contextDispatcher = std::move(dispatcher);
  evt = Event(event);
}

ListenerId EventCommand::Listen(const EventKey& key, std::function<void()> listener) {
  Retain();
  return contextDispatcher->AddListener(key, std::move(listener));
}

ListenerId EventCommand::Listen(const EventKey& key, std::function<void(const IEvent&)> listener) {
  Retain();
  return contextDispatcher->AddListener(key, std::move(listener));
}

}  // namespace zub
