#pragma once
// iOS build flags, through the engine's bridge; false wherever there is no iOS runtime.

#include <string>

class ZubIosEnv {
 public:
  static bool GetBool(const std::string& name);
};
