#pragma once
// An envelope: the op code and the message. On sending, `data` holds the message object (or
// raw nlohmann::json); on receipt, the object of the class the server-to-client mapping names
// for the op code, or the raw nlohmann::json value when it names none.

#include <any>
#include <string>
#include <utility>

class MessageObj {
 public:
  MessageObj() = default;
  MessageObj(std::string messageType, std::any payload) : type(std::move(messageType)), data(std::move(payload)) {}

  std::string type;
  std::any data;
};
