#pragma once

#include <stdexcept>
#include <string>

namespace zub {

// A binding that cannot serve a request: nothing bound, a scene object that was not found,
// or a dependency cycle. The message names the type.
class InjectionException : public std::runtime_error {
 public:
  explicit InjectionException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace zub
