#pragma once
// Where the store-link count lives between runs.

#include <cstdint>

class AppleSdkLocalStorage {
 public:
  static constexpr const char* kPrefix = "AppleSdkLocalStorage.";
  static constexpr const char* kRewardedAdsNumKey = "AppleSdkLocalStorage.RewardedAdsNumKey";
  static constexpr const char* kOpenAppStoreLinkStateKey = "AppleSdkLocalStorage.OpenAppStoreLinkStateKey";

  // Both read 0 when absent.
  int32_t rewardedAdsNum() const;
  void rewardedAdsNum(int32_t value);
  int32_t openAppStoreLinkState() const;
  void openAppStoreLinkState(int32_t value);
};
