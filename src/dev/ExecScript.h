#pragma once
// Command lines given to `gobble --exec`: separated by ";" or line breaks, except inside
// double quotes (a quoted path may hold a ";"). Blank lines are dropped; a line starting
// with "#" is a comment.

#include <string>
#include <string_view>
#include <vector>

class ExecScript {
 public:
  static std::vector<std::string> SplitLines(std::string_view text);
};
