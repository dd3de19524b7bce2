#pragma once
// An operation a provider does not support. No caller in the game uses those operations;
// reaching one is a programming error.

#include <stdexcept>
#include <string>

class NotImplementedError : public std::logic_error {
 public:
  explicit NotImplementedError(const std::string& what) : std::logic_error(what + " is not implemented") {}
};
