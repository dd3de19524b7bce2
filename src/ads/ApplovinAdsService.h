#pragma once
// The ads service of the ad mediation network. Rewarded requests pass the gates of
// BasedAdsService first; the three unit supports turn the network's notifications into the
// per-request records and the AdsCommonEvent broadcasts. The network is reached only
// through AdNetworkSdk.
//
// Reward rule: a rewarded video earns its reward when the network reported one, or when it
// stayed on screen at least receivedRewardMinTime seconds; the callback runs when the ad
// closes, at most once per request. An interstitial's callback runs when it closes.
//
// Failed loads are retried after 2, 4, 8, 16, 32, 64, 64, ... seconds of game time; a load
// that succeeds starts the count again. Keys and tokens never reach a log line.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "ads/AdsActionType.h"
#include "ads/BasedAdsService.h"
#include "ads/SdkNotification.h"

class AdNetworkSdk;
class ApplovinAdSupport;
class ApplovinBannerAd;
class ApplovinInterstitialAd;
class ApplovinRewardedAd;
class AttributionSdk;

// The plain callback of the convenience overloads: a function without captures.
using VoidCallback = void (*)();

class ApplovinAdsService final : public BasedAdsService {
 public:
  static constexpr const char* kSdkKeyKey = "social.applovin.sdk-key";
  static constexpr const char* kRewardedUnitKey = "social.applovin.rewarded-unit-id";
  static constexpr const char* kInterstitialUnitKey = "social.applovin.interstitial-unit-id";
  static constexpr const char* kBannerUnitKey = "social.applovin.banner-unit-id";
  static constexpr const char* kAdjustTokenKey = "social.adjust.app-token";
  static constexpr float kShowBannerDelaySeconds = 2;

  explicit ApplovinAdsService(std::shared_ptr<AdNetworkSdk> sdk);
  ~ApplovinAdsService() override;

  void Inject(zub::Injector& in) override;
  // Replaces the base's start-up: reads the settings, starts the network and the three units.
  void Initialize() override;

  bool IsVideoAdPlaying() override { return false; }
  void LoadAndShowSplash() override;
  bool IsRewardedReady() override;
  std::string GetCheckRewardedStatusRawData() override;
  bool IsInterstitialReady() override;
  void ShowInterstitialAd(std::optional<EventSource> eventSource, SuccessCallback onSuccess, bool isImage) override;
  void ShowBannerAd(const engine::Rect& /*rect*/) override {}
  void ShowBannerAd() {}
  bool IsNativeAdReady() override;
  void ShowNativeAd(std::optional<EventSource> /*eventSource*/, const engine::Rect& /*rect*/) override {}
  void CloseNativeAd() override {}

  using BasedAdsService::ShowRewarded;
  // Skips the gates: raises OnVideoStartShow and goes straight to the show.
  void ShowRewarded(std::optional<EventSource> eventSource, VoidCallback onSuccess);
  // Records the request and shows the interstitial once it is loaded.
  void ShowInterstitialAd(std::optional<EventSource> eventSource, VoidCallback onSuccess, bool isImage = false);

  // Raised just before an ad starts to show through the convenience overloads or an
  // interstitial. The game does not subscribe.
  SdkNotification<> OnVideoStartShow;

  // What the supports report.
  void OnAdStartLoad(ApplovinAdSupport& support);
  void OnAdLoaded(ApplovinAdSupport& support);
  void OnAdShown(ApplovinAdSupport& support);
  void OnAdClosed(ApplovinAdSupport& support);
  void OnAdRewarded(ApplovinAdSupport& support);
  void OnAdClicked(ApplovinAdSupport& support);
  // A show that was announced with Shown could not be displayed: the request ends with
  // Closed and no reward, so whatever paused for the ad goes on.
  void OnAdDisplayFailed(ApplovinAdSupport& support);
  void PublishEvent(AdsActionType actionType, ApplovinAdSupport& support);

  AdNetworkSdk& sdk() const { return *_sdk; }

  const std::string& sdkKey() const { return _sdkKey; }
  std::string bannerPosId;
  std::string interstitialUnitId;
  std::string rewardAdUnitId;

  ApplovinRewardedAd* rewardedAd() const { return _rewardedAd.get(); }
  ApplovinInterstitialAd* interstitialAd() const { return _interstitialAd.get(); }
  ApplovinBannerAd* bannerAd() const { return _bannerAd.get(); }

 protected:
  void InitializeImpl() override {}
  void ShowRewardedImpl(std::optional<EventSource> eventSource, SuccessCallback onSuccess) override;

 private:
  void StartAttribution();
  std::string Setting(const char* key) const;

  std::shared_ptr<AdNetworkSdk> _sdk;
  std::shared_ptr<AttributionSdk> _attribution;
  int _sdkInitializedSubscription = 0;
  std::string _sdkKey;
  std::string _adjustAppToken;
  std::unique_ptr<ApplovinRewardedAd> _rewardedAd;
  std::unique_ptr<ApplovinBannerAd> _bannerAd;
  std::unique_ptr<ApplovinInterstitialAd> _interstitialAd;
  // Show types whose request broadcast Shown and has not closed yet.
  std::map<AdsShowType, bool> _awaitingClose;
};
