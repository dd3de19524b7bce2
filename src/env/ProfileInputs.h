#pragma once
// The facts of the running build from which the active profiles are computed. FromDevice()
// reads the real ones; tests pass their own to play an Android or iOS build.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Device.h"

struct ProfileInputs {
  using Variables = std::vector<std::pair<std::string, std::string>>;

  engine::RuntimePlatform platform = engine::RuntimePlatform::Desktop;
  bool developmentBuild = false;
  std::function<std::optional<std::string>(const std::string&)> metaData;
  std::function<bool(const std::string&)> iosFlag;
  Variables environmentVariables;

  static ProfileInputs FromDevice();
  // The process's environment, in the order the system keeps it.
  static Variables ProcessEnvironment();
};
