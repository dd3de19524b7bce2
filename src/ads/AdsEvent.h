#pragma once
// The payload of every AdsEventType::AdsCommonEvent broadcast: which format, which step of
// the show, and why the ad was requested. Listeners read it with DataAs<AdsEvent>().

#include <any>
#include <optional>
#include <string>

#include "ads/AdsActionType.h"
#include "ads/AdsShowType.h"
#include "ads/EventSource.h"
#include "util/Describe.h"

class AdsEvent {
 public:
  AdsEvent(std::optional<::EventSource> eventSource, AdsShowType showType, AdsActionType actionType)
      : ShowType(showType), ActionType(actionType), EventSource(eventSource) {}

  AdsShowType ShowType;
  AdsActionType ActionType;
  std::optional<::EventSource> EventSource;
  // Provider details of the show; no provider of this game fills it.
  std::any AdCallbackInfo;

  bool IsInterstitialImage() const { return _isInterstitialImage; }
  bool IsRewardedVideo() const { return ShowType == AdsShowType::RewardedVideo; }
  bool IsInterstitialAd() const { return ShowType == AdsShowType::InterstitialAd; }
  bool IsBannerAd() const { return ShowType == AdsShowType::BannerAd; }
  bool IsNativeAd() const { return ShowType == AdsShowType::NativeAd; }

  static const zub::Fields<AdsEvent>& Describe();
  std::string ToString() const { return zub::ToString(*this); }

 private:
  bool _isInterstitialImage = false;
};
