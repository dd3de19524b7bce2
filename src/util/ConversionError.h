#pragma once
// Raised when a value cannot be turned into the requested type. The message names the
// value and the target, because it usually ends up in a start-up failure line.

#include <stdexcept>
#include <string>

namespace zub {

class ConversionError : public std::runtime_error {
 public:
  explicit ConversionError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace zub
