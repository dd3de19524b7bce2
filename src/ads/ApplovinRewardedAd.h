#pragma once
// The rewarded video unit of the network provider.

#include <string>
#include <vector>

#include "ads/ApplovinAdSupport.h"

class ApplovinRewardedAd final : public ApplovinAdSupport {
 public:
  ApplovinRewardedAd() : ApplovinAdSupport(AdsShowType::RewardedVideo, "ApplovinRewardedAd") {}
  ~ApplovinRewardedAd() override;

  // Subscribes the unit's seven notifications; the subscriptions end with the unit.
  void Subscribe();

  bool IsAdReady() override;

  // Consecutive load failures.
  int retryAttempt = 0;

 protected:
  void ShowAdImpl() override;
  void LoadAdImpl() override;
  void CloseAdImpl() override {}

 private:
  std::vector<int> _subscriptions;
};
