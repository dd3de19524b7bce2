#pragma once
// Base of commands that work with the context dispatcher. The command binder fills
// `contextDispatcher` and `evt` before the command's own Inject runs.
//
// A command lives for one dispatch unless it keeps itself: Listen() adds a listener on the
// context dispatcher and retains the command for as long as the command binder exists, so
// the listener never outlives its command. A command that adds listeners some other way
// calls Retain() itself.

#include <memory>

#include "zub/IEvent.h"
#include "zub/IEventDispatcher.h"

namespace zub {

class EventCommand {
 public:
  virtual ~EventCommand() = default;
  virtual void Execute() = 0;

  void Retain() { _retained = true; }
  bool IsRetained() const { return _retained; }

 protected:
  ListenerId Listen(const EventKey& key, std::function<void()> listener);
  ListenerId Listen(const EventKey& key, std::function<void(const IEvent&)> listener);

  std::shared_ptr<IEventDispatcher> contextDispatcher;
  // The event this command was created for.
  Event evt;

 private:
  friend class CommandBinder;
  void Attach(std::shared_ptr<IEventDispatcher> dispatcher, const IEvent& event);

  bool _retained = false;
};

}  // namespace zub
