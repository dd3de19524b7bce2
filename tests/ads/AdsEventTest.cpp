/*
 * Checks the plain data side of ads events: their text form, the show type predicates and the show
 * type attached to each display type. The tests need no dispatcher or service, since they build
 * values and compare them directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsDisplayType.h"
#include "ads/AdsEvent.h"
#include "ads/AdsEventType.h"
#include "ads/AdsProvider.h"
#include "util/ObjectUtils.h"

namespace {

TEST(AdsEventTest, TextFormListsEveryFieldByName) {
  const AdsEvent shown(EventSource::Restart, AdsShowType::RewardedVideo, AdsActionType::Shown);
  EXPECT_EQ(shown.ToString(),
            "{ AdsEvent , ShowType = RewardedVideo, ActionType = Shown, EventSource = Restart, AdCallbackInfo = null, "
            "IsInterstitialImage = False}");

  // Has no source, which must print as null, and goes through NullSafeToString() to show that it
  // gives the same layout as ToString().
  const AdsEvent load(std::nullopt, AdsShowType::InterstitialAd, AdsActionType::Load);
  EXPECT_EQ(zub::ObjectUtils::NullSafeToString(load),
            "{ AdsEvent , ShowType = InterstitialAd, ActionType = Load, EventSource = null, AdCallbackInfo = null, "
            "IsInterstitialImage = False}");
}

TEST(AdsEventTest, ShowTypeTestsMatchExactlyTheirType) {
  // Walks the enum's own values instead of a list kept here. For SplashAd the four type predicates
  // must come out false.
  for (AdsShowType type : zub::EnumUtils::GetEnumValues<AdsShowType>()) {
    const AdsEvent event(EventSource::Gm, type, AdsActionType::Loaded);
    EXPECT_EQ(event.IsRewardedVideo(), type == AdsShowType::RewardedVideo);
    EXPECT_EQ(event.IsInterstitialAd(), type == AdsShowType::InterstitialAd);
    EXPECT_EQ(event.IsBannerAd(), type == AdsShowType::BannerAd);
    EXPECT_EQ(event.IsNativeAd(), type == AdsShowType::NativeAd);
    EXPECT_FALSE(event.IsInterstitialImage());
  }
}

TEST(AdsDisplayTypeTest, EachMemberIsAnnotatedWithItsShowType) {
  // Several display types share one show type: the video and no-video interstitials both map to
  // InterstitialAd.
  const std::vector<std::pair<AdsDisplayType, AdsShowType>> expected = {
      {AdsDisplayType::RewardedVideo, AdsShowType::RewardedVideo},
      {AdsDisplayType::InterstitialAd, AdsShowType::InterstitialAd},
      {AdsDisplayType::InterstitialVideoAd, AdsShowType::InterstitialAd},
      {AdsDisplayType::InterstitialNoVideo, AdsShowType::InterstitialAd},
      {AdsDisplayType::BannerAd, AdsShowType::BannerAd},
      {AdsDisplayType::NativeAd, AdsShowType::NativeAd},
      {AdsDisplayType::NativeVideoAd, AdsShowType::NativeAd},
      {AdsDisplayType::SplashAd, AdsShowType::SplashAd},
      {AdsDisplayType::SplashVideoAd, AdsShowType::SplashAd},
  };
  for (const auto& [display, show] : expected) {
    const auto attribute = AdsDisplayTypeAnnotations::Of(display);
    ASSERT_TRUE(attribute.has_value()) << zub::EnumUtils::GetName(display);
    EXPECT_EQ(attribute->value, show) << zub::EnumUtils::GetName(display);
  }
  // A value without an annotation gives an empty optional, not a default; a default-made attribute
  // says RewardedVideo.
  EXPECT_FALSE(AdsDisplayTypeAnnotations::Of(static_cast<AdsDisplayType>(9)).has_value());
  EXPECT_EQ(AdsShowTypeAttribute().value, AdsShowType::RewardedVideo);
}

}  // namespace
