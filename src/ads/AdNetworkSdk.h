#pragma once
// The ad mediation network as the game uses it: exactly these calls and notifications.
// ApplovinAdsService and its unit supports talk to nothing else, so a phone build plugs
// the vendor SDK in behind this interface and nothing above it changes; the desktop build
// uses DesktopAdNetwork.
//
// Contract of an implementation: notifications are raised on the main loop, never from
// another thread and never from inside the call that caused them (a load, a show), so a
// handler may call the network again. Every notification names the ad unit it is about.

#include <string>

#include "ads/SdkNotification.h"
#include "engine/scene/Math.h"

// What the network reports once it is initialised; the game reads none of it.
struct AdNetworkConfiguration {
  std::string countryCode;
  bool isTestMode = false;
};

// The reward a rewarded unit grants, as configured on the network's side.
struct AdNetworkReward {
  std::string label;
  int amount = 0;
};

enum class AdNetworkBannerPosition { TopCenter, BottomCenter };

class AdNetworkSdk {
 public:
  virtual ~AdNetworkSdk() = default;

  virtual void SetSdkKey(const std::string& sdkKey) = 0;
  // Initialises without a list of ad units; OnSdkInitializedEvent follows.
  virtual void InitializeSdk() = 0;
  virtual void SetVerboseLogging(bool enabled) = 0;
  SdkNotification<const AdNetworkConfiguration&> OnSdkInitializedEvent;

  virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
  virtual bool IsRewardedAdReady(const std::string& adUnitId) = 0;
  virtual void ShowRewardedAd(const std::string& adUnitId) = 0;

  struct RewardedNotifications {
    SdkNotification<const std::string&> OnAdLoadedEvent;
    SdkNotification<const std::string&, int> OnAdLoadFailedEvent;  // error code
    SdkNotification<const std::string&, int> OnAdDisplayFailedEvent;
    SdkNotification<const std::string&> OnAdDisplayedEvent;
    SdkNotification<const std::string&> OnAdClickedEvent;
    SdkNotification<const std::string&> OnAdHiddenEvent;  // dismissed by the player
    SdkNotification<const std::string&, const AdNetworkReward&> OnAdReceivedRewardEvent;
  } Rewarded;

  virtual void LoadInterstitial(const std::string& adUnitId) = 0;
  virtual bool IsInterstitialReady(const std::string& adUnitId) = 0;
  virtual void ShowInterstitial(const std::string& adUnitId) = 0;

  struct InterstitialNotifications {
    SdkNotification<const std::string&> OnAdLoadedEvent;
    SdkNotification<const std::string&, int> OnAdLoadFailedEvent;
    SdkNotification<const std::string&, int> OnAdDisplayFailedEvent;
    SdkNotification<const std::string&> OnAdHiddenEvent;
  } Interstitial;

  virtual void CreateBanner(const std::string& adUnitId, AdNetworkBannerPosition position) = 0;
  virtual void SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) = 0;
  virtual void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                       const std::string& value) = 0;
  virtual void ShowBanner(const std::string& adUnitId) = 0;
  virtual void HideBanner(const std::string& adUnitId) = 0;
};
