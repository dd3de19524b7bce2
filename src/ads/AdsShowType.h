#pragma once
// The ad formats a request or a broadcast is about. Fixed numbers: events carry them boxed
// and listeners compare by number.

#include <array>
#include <cstdint>
#include <utility>

#include "util/EnumMembers.h"

enum class AdsShowType : int32_t {
  RewardedVideo = 0,
  InterstitialAd = 1,
  BannerAd = 2,
  NativeAd = 3,
  SplashAd = 4,
};

template <>
struct zub::EnumMembers<AdsShowType> {
  static constexpr std::array<std::pair<AdsShowType, const char*>, 5> list{{
      {AdsShowType::RewardedVideo, "RewardedVideo"},
      {AdsShowType::InterstitialAd, "InterstitialAd"},
      {AdsShowType::BannerAd, "BannerAd"},
      {AdsShowType::NativeAd, "NativeAd"},
      {AdsShowType::SplashAd, "SplashAd"},
  }};
};
