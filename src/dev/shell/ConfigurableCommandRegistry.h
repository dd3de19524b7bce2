#pragma once
// The commands by name (exact, case-sensitive). A name is registered once: a second
// registration is refused with an error naming the command and both targets, and the map
// stays as it was.

#include <functional>
#include <map>
#include <string>

#include "dev/shell/MethodTarget.h"

namespace zub::shell {

class ConfigurableCommandRegistry {
 public:
  // Throws std::invalid_argument when `name` is taken.
  void Register(const std::string& name, MethodTarget target);

  const std::map<std::string, MethodTarget>& ListCommands() const { return commands; }

 private:
  std::map<std::string, MethodTarget> commands;
};

// What the shell calls once, in Initialize, to fill its registry.
using MethodTargetRegistrar = std::function<void(ConfigurableCommandRegistry&)>;

class IMethodTargetRegistrar {
 public:
  virtual ~IMethodTargetRegistrar() = default;
  virtual void Register(ConfigurableCommandRegistry& registry) = 0;
};

}  // namespace zub::shell
