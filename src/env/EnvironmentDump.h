#pragma once
// The environment as one log message: the active profiles, each listable source's keys
// with the value the whole environment resolves for them, then every key once, sorted.
// Credential values show as "****".

#include <string>

class AbstractEnvironment;

class EnvironmentDump {
 public:
  static std::string Format(const AbstractEnvironment& environment);
};
