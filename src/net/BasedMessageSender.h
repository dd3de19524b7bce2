#pragma once
// Base of the game's message senders: forwards to the injected channel.

#include <any>
#include <memory>
#include <string>

#include "net/IMessageChannel.h"
#include "zub/InjectionBinder.h"

class BasedMessageSender {
 public:
  virtual ~BasedMessageSender() = default;

  void Inject(zub::Injector& in) { messageChannel = in.Get<IMessageChannel>(); }

  void SendMessage(std::any messageOrPayload);
  // An envelope of that op code with an empty object as its data.
  void SendType(const std::string& type);

  std::shared_ptr<IMessageChannel> messageChannel;
};
