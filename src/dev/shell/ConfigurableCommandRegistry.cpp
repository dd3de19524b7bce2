/*
 * Adds commands to the name map and refuses a name already in use.
 */
#include "dev/shell/ConfigurableCommandRegistry.h"

#include <stdexcept>

namespace zub::shell {

void ConfigurableCommandRegistry::Register(const std::string& name, MethodTarget target) {
  // Checked first because emplace would silently keep the old entry, and the error needs the
  // target before it is moved.
  if (auto found = commands.find(name); found != commands.end()) {
    throw std::invalid_argument("command '" + name + "' cannot be registered for " + target.ToString() +
                                ": it is already registered for " + found->second.ToString());
  }
  commands.emplace(name, std::move(target));
}

}  // namespace zub::shell
