#pragma once
// One parsed line: the whole input, the command name (its first word) and the arguments.

#include <string>

#include "dev/shell/CmdArguments.h"

namespace zub::shell {

struct Cmd {
  std::string Text;
  std::string Name;
  CmdArguments Arguments;
};

}  // namespace zub::shell
