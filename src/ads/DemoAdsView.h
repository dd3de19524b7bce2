#pragma once
// The demo provider's on-screen panel: a rewarded/interstitial area with its two labels and
// a countdown, a native area placed where the caller asks, and a banner area. All three are
// hidden when the panel wakes. It lets the pointer through while hidden and catches it while
// the rewarded area is up.
//
//   DemoAds              this component (stretched over its canvas)
//     Rewarded           veil, VideoText, CountDownText
//     NativeAd           placed by ShowNativeAd
//     BannerAd

#include <string>

#include "ads/BaseAdsView.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Rect.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

class DemoAdsView : public engine::Component {
 public:
  static constexpr const char* kName = "DemoAds";
  static constexpr const char* kRewardedAreaName = "Rewarded";
  // VideoText's messages: "激励广告播放中..." and "插屏广告播放中..." in Chinese, and the
  // same in the player's language.
  static constexpr const char* kRewardedVideoMessage = "ad.rewarded";
  static constexpr const char* kInterstitialVideoMessage = "ad.interstitial";

  // Builds the panel as the last child of the canvas, so it draws over the screens.
  static DemoAdsView* Build(engine::Transform& canvas);

  engine::ObjectHandle Rewarded;
  engine::ObjectHandle NativeAd;
  engine::ObjectHandle BannerAd;
  engine::Ref<engine::Text> VideoText;
  engine::Ref<engine::Text> CountDownText;
  int totalCountDownTime = 1;
  float countDownTime = 0;

  void Awake() override;

  void ShowRewarded();
  void ShowInterstitialAd();
  // x from the parent's left edge and y from its top edge, in the parent's units.
  void ShowNativeAd(const engine::Rect& rect);
  void CloseNativeAd();
  void ShowBannerAd(const engine::Rect& /*rect*/) {}

  const RewardedView& rewardedView() const { return _rewardedView; }
  const NativeAdView& nativeAdView() const { return _nativeAdView; }
  const BannerAdView& bannerAdView() const { return _bannerAdView; }

 private:
  void ShowVideo(const char* messageCode);
  engine::Routine CountDown();

  RewardedView _rewardedView;
  NativeAdView _nativeAdView;
  BannerAdView _bannerAdView;
  engine::RoutineId _countDown;
};
