#pragma once
// Raised when the configuration resource cannot become an environment. The message is one
// line that names the file and what is wrong with it, because it ends start-up.

#include <stdexcept>
#include <string>

class EnvironmentLoadError : public std::runtime_error {
 public:
  explicit EnvironmentLoadError(const std::string& message) : std::runtime_error(message) {}
};
