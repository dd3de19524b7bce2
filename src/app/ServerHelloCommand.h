#pragma once
// Greets the development game server at start-up and logs its acknowledgement when it
// arrives on the message dispatcher.

#include <memory>

#include "core/BasedCommand.h"
#include "zub/InjectionBinder.h"

class IMessageDispatcher;
class SimpleMessageSender;
struct AppProperties;

class ServerHelloCommand : public BasedCommand {
 public:
  void Inject(zub::Injector& in);
  void Execute() override;

 private:
  std::shared_ptr<SimpleMessageSender> _sender;
  std::shared_ptr<IMessageDispatcher> _messages;
  std::shared_ptr<AppProperties> _properties;
};
