#pragma once

#include <string_view>

class TextUtils {
 public:
  // Not empty after trimming white space.
  static bool HasText(std::string_view text) { return text.find_first_not_of(" \t\n\v\f\r") != std::string_view::npos; }
};
