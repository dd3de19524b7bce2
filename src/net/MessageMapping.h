#pragma once
// Op codes and message classes, one to one, in both directions. Registration normally
// happens at start-up, but lookups may come from any thread: the maps are locked.

#include <mutex>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "net/MessageClass.h"

class MessageMapping {
 public:
  // An empty op code or no class is ignored. An op code or a class that is already mapped
  // logs a warning and adds nothing.
  void AddMapping(const std::string& opCode, const MessageClass& messageType);
  template <class T>
  void AddMapping(const std::string& opCode) {
    AddMapping(opCode, MessageClass::Of<T>());
  }

  std::optional<MessageClass> GetMessageType(const std::string& opCode) const;
  std::optional<std::string> GetOpCode(std::type_index messageType) const;

 private:
  mutable std::mutex _lock;
  std::unordered_map<std::string, MessageClass> _opCodeToType;
  std::unordered_map<std::type_index, std::string> _typeToOpCode;
};
