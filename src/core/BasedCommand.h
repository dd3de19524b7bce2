#pragma once
// Base of the game's area commands. Header-only: the commands live in the area libraries,
// which sit below the application library.

#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/log/Log.h"
#include "util/TypeName.h"
#include "zub/EventCommand.h"

class BasedCommand : public zub::EventCommand {
 public:
  // Read after construction: inside a base constructor the dynamic type is still the base.
  const std::string& logTag() const {
    if (!_logTag) _logTag = GetDefaultLogTag();
    return *_logTag;
  }

  // The command class's short name ("PlayerCommand").
  virtual std::string GetDefaultLogTag() const { return zub::ShortTypeName(typeid(*this)); }

 protected:
  // "[PlayerCommand] text".
  void LogInfo(std::string_view text) const { engine::Log::Info("[" + logTag() + "] " + std::string(text)); }

 private:
  mutable std::optional<std::string> _logTag;
};
