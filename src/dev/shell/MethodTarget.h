#pragma once
// What a command name leads to: a method and the object to call it on (none for a static
// method). The target keeps its bean alive.

#include <memory>
#include <string>

#include "dev/shell/Method.h"

namespace zub::shell {

struct MethodTarget {
  std::shared_ptr<const shell::Method> Method;
  std::shared_ptr<void> Bean;
  // The help line of the command, from its ShellMethod mark.
  std::string Help;

  static MethodTarget Of(std::shared_ptr<const shell::Method> method, std::shared_ptr<void> bean,
                         std::string help = {}) {
    return MethodTarget{std::move(method), std::move(bean), std::move(help)};
  }

  std::string ToString() const { return Method ? Method->ToString() : std::string("null"); }
};

}  // namespace zub::shell
