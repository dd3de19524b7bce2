#pragma once
// Turns a line into a Cmd: the first word is the name, the rest are arguments, except option
// words (anything beginning with "-" or "--", negative numbers included), which are dropped.

#include <optional>
#include <string>
#include <vector>

#include "dev/shell/Cmd.h"

namespace zub::shell {

class CmdParser {
 public:
  static constexpr const char* shortOptionPrefix = "-";
  static constexpr const char* longOptionPrefix = "--";
  // Declared for option values; the parser does not split on it.
  static constexpr const char* longOptionDelimiter = "=";

  // None for a line without words. Throws std::invalid_argument "input null" for an absent
  // input and what the lexer throws for an unterminated quote.
  std::optional<Cmd> Parse(const std::optional<std::string>& input) const;
  CmdArguments ParseArguments(const std::vector<std::string>& words) const;
};

}  // namespace zub::shell
