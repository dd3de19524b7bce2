/*
 * Numbers the ad formats and maps each to its broader AdsShowType at compile time. One list pairs
 * the members with their text names, a second pairs them with their show type, and Of searches the
 * second. Several formats may share a show type, so the mapping cannot be reversed to a single
 * format.
 */
#pragma once
// A finer classification of ad formats than AdsShowType; each member is annotated with the
// show type it falls under. Fixed numbers.

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "ads/AdsShowType.h"
#include "ads/AdsShowTypeAttribute.h"
#include "util/EnumMembers.h"

enum class AdsDisplayType : int32_t {
  RewardedVideo = 0,
  InterstitialAd = 1,
  InterstitialVideoAd = 2,
  InterstitialNoVideo = 3,
  BannerAd = 4,
  NativeAd = 5,
  NativeVideoAd = 6,
  SplashAd = 7,
  SplashVideoAd = 8,
};

// The explicit size has to grow with the entries: more entries than the size do not compile, and
// fewer leave a last pair with a null name.
template <>
struct zub::EnumMembers<AdsDisplayType> {
  static constexpr std::array<std::pair<AdsDisplayType, const char*>, 9> list{{
      {AdsDisplayType::RewardedVideo, "RewardedVideo"},
      {AdsDisplayType::InterstitialAd, "InterstitialAd"},
      {AdsDisplayType::InterstitialVideoAd, "InterstitialVideoAd"},
      {AdsDisplayType::InterstitialNoVideo, "InterstitialNoVideo"},
      {AdsDisplayType::BannerAd, "BannerAd"},
      {AdsDisplayType::NativeAd, "NativeAd"},
      {AdsDisplayType::NativeVideoAd, "NativeVideoAd"},
      {AdsDisplayType::SplashAd, "SplashAd"},
      {AdsDisplayType::SplashVideoAd, "SplashVideoAd"},
  }};
};

// The annotations, kept beside the members so that a new member cannot be added without one.
struct AdsDisplayTypeAnnotations {
  // The three interstitial formats share one show type, and the native and splash pairs do
  // likewise.
  static constexpr std::array<std::pair<AdsDisplayType, AdsShowTypeAttribute>, 9> list{{
      {AdsDisplayType::RewardedVideo, AdsShowTypeAttribute(AdsShowType::RewardedVideo)},
      {AdsDisplayType::InterstitialAd, AdsShowTypeAttribute(AdsShowType::InterstitialAd)},
      {AdsDisplayType::InterstitialVideoAd, AdsShowTypeAttribute(AdsShowType::InterstitialAd)},
      {AdsDisplayType::InterstitialNoVideo, AdsShowTypeAttribute(AdsShowType::InterstitialAd)},
      {AdsDisplayType::BannerAd, AdsShowTypeAttribute(AdsShowType::BannerAd)},
      {AdsDisplayType::NativeAd, AdsShowTypeAttribute(AdsShowType::NativeAd)},
      {AdsDisplayType::NativeVideoAd, AdsShowTypeAttribute(AdsShowType::NativeAd)},
      {AdsDisplayType::SplashAd, AdsShowTypeAttribute(AdsShowType::SplashAd)},
      {AdsDisplayType::SplashVideoAd, AdsShowTypeAttribute(AdsShowType::SplashAd)},
  }};

  // None for a number that is no member.
  static constexpr std::optional<AdsShowTypeAttribute> Of(AdsDisplayType displayType) {
    // Compares by member, so the order of the entries does not matter. InterstitialVideoAd (2)
    // matches the third entry and gives AdsShowType::InterstitialAd; a cast number such as 9
    // matches nothing and falls through to nullopt.
    for (const auto& [member, attribute] : list) {
      if (member == displayType) return attribute;
    }
    return std::nullopt;
  }
};

// Compares the lengths of the two lists, 9 and 9, so an entry added to only one of them stops the
// build.
static_assert(AdsDisplayTypeAnnotations::list.size() == zub::EnumMembers<AdsDisplayType>::list.size());
