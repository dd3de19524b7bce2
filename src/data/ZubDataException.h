#pragma once
// The persistence framework's own failures: a record type it cannot work with, a store
// that could not be written. Argument errors stay std::invalid_argument.

#include <exception>
#include <stdexcept>
#include <string>

namespace zub::data {

class ZubDataException : public std::runtime_error {
 public:
  explicit ZubDataException(const std::string& message) : std::runtime_error(message) {}
  // The inner error's text follows the message, so one log line tells the whole story.
  ZubDataException(const std::string& message, const std::exception& inner)
      : std::runtime_error(message + ": " + inner.what()) {}
};

}  // namespace zub::data
