#pragma once
// The development provider: instead of an ad it shows the scene's DemoAdsView for about a
// second and then reports the ad as watched, so every ad-driven feature can be tried
// without a network. Rewarded requests pass the gates of BasedAdsService first, and a
// rewarded video cannot start within kRewardedSpacingSeconds after the last one finished
// (nor in the first seconds of a run): RewardVideoNotReady is broadcast instead.
//
// A finished show runs the callback, then broadcasts Closed and only then Rewarded, so the
// game resumes before the reward is counted. Completions run on the main loop even when
// there is no panel.

#include <functional>
#include <optional>
#include <string>

#include "ads/BasedAdsService.h"
#include "engine/scene/Handle.h"

class DemoAdsView;

class DemoAdsService final : public BasedAdsService {
 public:
  // Seconds a demo ad stays before it completes.
  static constexpr float RewardedShowTime = 1;
  static constexpr float kRewardedSpacingSeconds = 8;

  DemoAdsService() : BasedAdsService("DemoAds") {}

  bool IsVideoAdPlaying() override { return false; }
  void LoadAndShowSplash() override;
  bool IsRewardedReady() override { return true; }
  std::string GetCheckRewardedStatusRawData() override;
  bool IsInterstitialReady() override { return true; }
  void ShowInterstitialAd(std::optional<EventSource> eventSource, SuccessCallback onSuccess, bool isImage) override;
  void ShowBannerAd(const engine::Rect& /*rect*/) override {}
  bool IsNativeAdReady() override { return true; }
  void ShowNativeAd(std::optional<EventSource> eventSource, const engine::Rect& rect) override;
  void CloseNativeAd() override;

  // Engine running time at which the last demo rewarded video finished.
  float lastRewardedShowTime = 0;

  // The scene's first DemoAdsView, or null.
  DemoAdsView* FindPanel();

 protected:
  void InitializeImpl() override {}
  void ShowRewardedImpl(std::optional<EventSource> eventSource, SuccessCallback onSuccess) override;

 private:
  engine::Ref<DemoAdsView> _panel;
};
