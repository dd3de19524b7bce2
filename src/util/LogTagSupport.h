#pragma once
// Base of services that tag their log lines with their own class name ("[PopupMediator]").
// The tag is computed on first read and kept; a subclass may override GetDefaultLogTag.
// Read it after construction: inside a base constructor the dynamic type is still the base.

#include <optional>
#include <string>

namespace zub {

class LogTagSupport {
 public:
  virtual ~LogTagSupport() = default;

  const std::string& logTag() const;

  // "[" + the concrete class's name without namespaces + "]".
  virtual std::string GetDefaultLogTag() const;

 private:
  mutable std::optional<std::string> _logTag;
};

}  // namespace zub
