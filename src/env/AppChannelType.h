#pragma once
// The distribution channel of the build. The member name is also the profile name.

#include <array>
#include <cstdint>
#include <utility>

#include "util/EnumMembers.h"

enum class AppChannelType : int32_t { demo = 0, lumoa = 1, teskar = 2, varnel = 3, prenox = 4, ios = 100 };

template <>
struct zub::EnumMembers<AppChannelType> {
  static constexpr std::array<std::pair<AppChannelType, const char*>, 6> list{{
      {AppChannelType::demo, "demo"},
      {AppChannelType::lumoa, "lumoa"},
      {AppChannelType::teskar, "teskar"},
      {AppChannelType::varnel, "varnel"},
      {AppChannelType::prenox, "prenox"},
      {AppChannelType::ios, "ios"},
  }};
};
