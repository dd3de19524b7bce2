#pragma once
// The provider that shows no ads: every request succeeds at once, synchronously, and
// nothing is broadcast.

#include "ads/AdsEventSupport.h"

class NoopAdsService final : public AdsEventSupport {
 public:
  bool IsVideoAdPlaying() override { return false; }
  bool IsRewardedReady() override { return true; }
  void ShowRewarded(std::optional<EventSource> eventSource, SuccessCallback onSuccess) override;
  bool IsInterstitialReady() override { return true; }
  void ShowInterstitialAd(std::optional<EventSource> eventSource, SuccessCallback onSuccess, bool isImage) override;
  void ShowBannerAd(const engine::Rect& /*rect*/) override {}
  bool IsNativeAdReady() override { return true; }
  void ShowNativeAd(std::optional<EventSource> /*eventSource*/, const engine::Rect& /*rect*/) override {}
  void CloseNativeAd() override {}
};
