/*
 * Keeps one Binding per event key and, on dispatch, runs its commands with the shared injection
 * binder and list of retained commands.
 */
#include "zub/CommandBinder.h"

namespace zub {

CommandBinder::Binding& CommandBinder::Bind(const EventKey& key) {
  auto& slot = _bindings[key];
  if (!slot) slot = std::make_unique<Binding>();
  return *slot;
}

void CommandBinder::Unbind(const EventKey& key) { _bindings.erase(key); }

bool CommandBinder::HasBinding(const EventKey& key) const { return _bindings.count(key) > 0; }

const CommandBinder::Binding* CommandBinder::GetBinding(const EventKey& key) const {
  auto it = _bindings.find(key);
  return it == _bindings.end() ? nullptr : it->second.get();
}

void CommandBinder::ReactTo(const IEvent& event) {
  auto it = _bindings.find(event.Key());
  if (it == _bindings.end()) return;
  // Commands may bind or unbind keys while they run; work from a copy.
  std::vector<Runner> runners = it->second->_runners;
  // Must follow the copy, because erasing destroys the Binding and its runners; this dispatch goes
  // on from the copy.
  if (it->second->_once) _bindings.erase(it);

  for (const auto& run : runners) {
    run(_injectionBinder, event, _retained);
  }
}

}  // namespace zub
