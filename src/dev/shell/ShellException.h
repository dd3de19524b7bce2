#pragma once
// The lexer's error: an unterminated quote, or reading past the end of the line. It keeps
// the error that caused it, when there is one.

#include <exception>
#include <stdexcept>
#include <string>

namespace zub::shell {

class ShellException : public std::runtime_error {
 public:
  explicit ShellException(const std::string& message, std::exception_ptr inner = nullptr)
      : std::runtime_error(message), _inner(std::move(inner)) {}

  std::exception_ptr inner() const { return _inner; }

 private:
  std::exception_ptr _inner;
};

}  // namespace zub::shell
