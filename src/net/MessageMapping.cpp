/*
 * Keeps two hash maps that mirror each other, op code to class and class to op code, under one
 * mutex. AddMapping checks both sides before it writes either, and the lookups return copies, so a
 * caller holds nothing that points into the maps once the lock is released.
 */
#include "net/MessageMapping.h"

#include "engine/log/Log.h"

void MessageMapping::AddMapping(const std::string& opCode, const MessageClass& messageType) {
  // A normal case, so nothing is logged: TwoWayMessageMapping passes the empty class for a
  // direction in which an op code does not travel.
  if (opCode.empty() || !messageType) return;
  std::lock_guard lock(_lock);
  if (_opCodeToType.count(opCode) > 0) {
    engine::Log::Warning("[MessageMapping] AddMapping opCode exists: " + opCode);
    return;
  }
  // With "10" mapped to class A, adding "11" for A stops here and leaves both maps unchanged, so
  // GetOpCode has one answer per class.
  if (_typeToOpCode.count(messageType.type()) > 0) {
    engine::Log::Warning("[MessageMapping] AddMapping messageType exists: " + messageType.name());
    return;
  }
  _opCodeToType.emplace(opCode, messageType);
  _typeToOpCode.emplace(messageType.type(), opCode);
}

std::optional<MessageClass> MessageMapping::GetMessageType(const std::string& opCode) const {
  std::lock_guard lock(_lock);
  auto it = _opCodeToType.find(opCode);
  if (it == _opCodeToType.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> MessageMapping::GetOpCode(std::type_index messageType) const {
  std::lock_guard lock(_lock);
  auto it = _typeToOpCode.find(messageType);
  if (it == _typeToOpCode.end()) return std::nullopt;
  return it->second;
}
