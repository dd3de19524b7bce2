#pragma once
// Where game code hands its messages to the server. A MessageObj travels as it is; any other
// object is wrapped in an envelope with the op code the client-to-server mapping gives for
// its class (without one the send is dropped and logged).

#include <any>

class IMessageChannel {
 public:
  virtual ~IMessageChannel() = default;
  virtual void SendMessage(std::any messageOrPayload) = 0;
};
