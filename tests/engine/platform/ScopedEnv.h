#pragma once
// Sets (or clears, with nullptr) an environment variable for one scope and restores it after.

#include <stdlib.h>

#include <optional>
#include <string>

class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : _name(name) {
    if (const char* old = ::getenv(name)) _old = old;
    Apply(value);
  }
  ~ScopedEnv() { Apply(_old ? _old->c_str() : nullptr); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void Apply(const char* value) {
    if (value) {
      ::setenv(_name.c_str(), value, 1);
    } else {
      ::unsetenv(_name.c_str());
    }
  }
  std::string _name;
  std::optional<std::string> _old;
};
