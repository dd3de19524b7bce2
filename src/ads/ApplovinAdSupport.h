#pragma once
// One ad unit of the network provider: it turns the network's notifications for its unit
// into the service's bookkeeping and broadcasts. Subclasses say how the unit loads, shows
// and closes on the network.

#include <string>
#include <string_view>
#include <utility>

#include "ads/AdsShowType.h"
#include "ads/ApplovinAdState.h"

class ApplovinAdsService;
class AdNetworkSdk;

class ApplovinAdSupport {
 public:
  static constexpr const char* kUnsetAdUnitId = "YOUR_AD_UNIT_ID";

  virtual ~ApplovinAdSupport() = default;

  AdsShowType showType;
  std::string logTag;
  std::string adUnitId = kUnsetAdUnitId;
  ApplovinAdsService* service = nullptr;
  ApplovinAdState state = ApplovinAdState::Idle;
  // A successful load shows the ad at once; the flag stays set afterwards.
  bool showAfterLoaded = false;
  // A closed ad starts a new load 2 seconds later. Nothing sets it.
  bool isPreloadInCache = false;

  void LoadAd();
  void LoadAndShowAd();
  void ShowAd() { ShowAdImpl(); }
  void ShowToast(std::string_view /*msg*/) {}
  void Log(std::string_view msg) const;

  virtual bool IsAdReady() = 0;

 protected:
  ApplovinAdSupport(AdsShowType type, std::string tag) : showType(type), logTag(std::move(tag)) {}

  virtual void ShowAdImpl() = 0;
  virtual void LoadAdImpl() = 0;
  virtual void CloseAdImpl() = 0;

  // The steps the subclasses' notification handlers end in.
  void OnAdLoaded();
  void OnAdError(int errorCode);
  void OnAdShown();
  void OnAdClicked();
  void OnAdRewarded();
  void OnAdClosed();
  // The display failed after the show was announced: the service closes the request.
  void OnAdDisplayFailed();

  // 2, 4, 8, 16, 32, 64, 64, ... seconds for the 1st, 2nd, 3rd ... failure in a row.
  static float RetryDelaySeconds(int retryAttempt);
  // Schedules LoadAd() after the back-off delay for retryAttempt failures in a row.
  void RetryLoadAfterFailure(int retryAttempt);

  AdNetworkSdk& sdk() const;
};
