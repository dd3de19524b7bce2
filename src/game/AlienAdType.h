#pragma once
// What an eaten prop asks for before it takes effect. The number travels in the name of the
// prop's badge object and as the data of the prop events.

#include <array>
#include <cstdint>
#include <utility>

#include "util/EnumMembers.h"

enum class AlienAdType : int32_t {
  None = 0,
  // An interstitial ad.
  Init = 1,
  // A rewarded video; the prop counts only when the reward is earned.
  Reward = 2,
};

template <>
struct zub::EnumMembers<AlienAdType> {
  static constexpr std::array<std::pair<AlienAdType, const char*>, 3> list{{
      {AlienAdType::None, "None"},
      {AlienAdType::Init, "Init"},
      {AlienAdType::Reward, "Reward"},
  }};
};
