/*
 * Gives the steps of an ad show fixed int32_t values and pairs each with its text name for code
 * that works through zub::EnumMembers. A new step needs an enumerator, a list entry and a larger
 * array size.
 */
#pragma once
// The steps of one show, as broadcast under AdsEventType::AdsCommonEvent. Fixed numbers.

#include <array>
#include <cstdint>
#include <utility>

#include "util/EnumMembers.h"

enum class AdsActionType : int32_t {
  Load = 0,
  Loaded = 1,
  Shown = 2,
  Clicked = 3,
  Rewarded = 4,
  Closed = 5,
};

template <>
struct zub::EnumMembers<AdsActionType> {
  static constexpr std::array<std::pair<AdsActionType, const char*>, 6> list{{
      {AdsActionType::Load, "Load"},
      {AdsActionType::Loaded, "Loaded"},
      {AdsActionType::Shown, "Shown"},
      {AdsActionType::Clicked, "Clicked"},
      {AdsActionType::Rewarded, "Rewarded"},
      {AdsActionType::Closed, "Closed"},
  }};
};
