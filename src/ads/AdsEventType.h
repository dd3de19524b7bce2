#pragma once
// The event keys of the ads layer on the context dispatcher. AdsCommonEvent carries an
// AdsEvent for every provider step of a show; the other three are refusals of a rewarded
// request: RewardVideoCdNotReady with the remaining cooldown seconds (float),
// RewardVideoNotReady and RewardVideoOverMaxTime without data. Fixed numbers.

#include <array>
#include <cstdint>
#include <utility>

#include "util/EnumMembers.h"

enum class AdsEventType : int32_t {
  AdsCommonEvent = 0,
  RewardVideoCdNotReady = 1,
  RewardVideoNotReady = 2,
  RewardVideoOverMaxTime = 3,
};

template <>
struct zub::EnumMembers<AdsEventType> {
  static constexpr std::array<std::pair<AdsEventType, const char*>, 4> list{{
      {AdsEventType::AdsCommonEvent, "AdsCommonEvent"},
      {AdsEventType::RewardVideoCdNotReady, "RewardVideoCdNotReady"},
      {AdsEventType::RewardVideoNotReady, "RewardVideoNotReady"},
      {AdsEventType::RewardVideoOverMaxTime, "RewardVideoOverMaxTime"},
  }};
};
