#pragma once
// The build type. The member name is also the profile name; start-up selects only debug
// (a development build) and release.

#include <array>
#include <cstdint>
#include <utility>

#include "util/EnumMembers.h"

enum class AppBuildType : int32_t { debug = 0, debugDevelop = 1, release = 2 };

template <>
struct zub::EnumMembers<AppBuildType> {
  static constexpr std::array<std::pair<AppBuildType, const char*>, 3> list{{
      {AppBuildType::debug, "debug"},
      {AppBuildType::debugDevelop, "debugDevelop"},
      {AppBuildType::release, "release"},
  }};
};
