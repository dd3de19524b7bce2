#pragma once
// A value that must be present was null; the message names the operation that needed it.

#include <stdexcept>
#include <string>

class NullValueError : public std::invalid_argument {
 public:
  explicit NullValueError(const std::string& message) : std::invalid_argument(message) {}
};
