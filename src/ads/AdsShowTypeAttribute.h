#pragma once
// The annotation on each AdsDisplayType member that names the AdsShowType it belongs to.

#include "ads/AdsShowType.h"

struct AdsShowTypeAttribute {
  AdsShowType value = AdsShowType::RewardedVideo;

  constexpr AdsShowTypeAttribute() = default;
  explicit constexpr AdsShowTypeAttribute(AdsShowType showType) : value(showType) {}

  constexpr bool operator==(const AdsShowTypeAttribute&) const = default;
};
