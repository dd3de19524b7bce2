#pragma once
// The bookkeeping of one show request. A service keeps at most one per AdsShowType; the
// next request of the same type replaces it, and late notifications of the old show land
// in the old record's counters.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "ads/AdsShowType.h"
#include "ads/EventSource.h"
#include "engine/ui/Rect.h"

class AdContext {
 public:
  AdContext(std::optional<EventSource> eventSource, AdsShowType showType, std::function<void()> callback)
      : AdsEventSource(eventSource), ShowType(showType), Callback(std::move(callback)) {}

  std::optional<EventSource> AdsEventSource;
  AdsShowType ShowType;
  // The success callback; may be empty where the creator allows it.
  std::function<void()> Callback;
  std::string placementId;
  int32_t ClickTimes = 0;
  // How often the reward was granted; a show grants at most once.
  int32_t RewardTimes = 0;
  int32_t CloseTimes = 0;
  // Signs that the reward was earned (the network's notice, a long enough display).
  int32_t CanRewardTimes = 0;
  engine::Rect nativeAdRect;
  bool IsInterstitialImage = false;
  // Unix seconds at which the ad began to display; 0 until then.
  int32_t startPlayTime = 0;

  void OnPlayStart(int32_t nowUnixSeconds) { startPlayTime = nowUnixSeconds; }
  int32_t playTime(int32_t nowUnixSeconds) const { return nowUnixSeconds - startPlayTime; }
};
