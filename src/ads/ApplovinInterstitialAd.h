#pragma once
// The interstitial unit of the network provider. It has no display notification: its
// request is announced when it is asked for, and its close counts as the reward.

#include <functional>
#include <string>
#include <vector>

#include "ads/ApplovinAdSupport.h"

class ApplovinInterstitialAd final : public ApplovinAdSupport {
 public:
  ApplovinInterstitialAd() : ApplovinAdSupport(AdsShowType::InterstitialAd, "ApplovinInterstitialAd") {}
  ~ApplovinInterstitialAd() override;

  // Subscribes the unit's four notifications; the subscriptions end with the unit.
  void Subscribe();

  bool IsAdReady() override;

  int retryAttempt = 0;
  // Runs just before each show.
  std::function<void()> CallStartShowCallback;

 protected:
  void ShowAdImpl() override;
  void LoadAdImpl() override;
  void CloseAdImpl() override {}

 private:
  std::vector<int> _subscriptions;
};
