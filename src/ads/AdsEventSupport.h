#pragma once
// Base of services that broadcast their shows without the request gates: a record per show
// type and the four notifications, each of which broadcasts only on its first occurrence
// for a record (Shown: whenever the record names a source).

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "ads/AdContext.h"
#include "ads/AdsActionType.h"
#include "ads/AdsEventType.h"
#include "ads/AdsServiceLike.h"
#include "ads/AdsShowType.h"

namespace zub {
class IEventDispatcher;
}  // namespace zub

class AdsEventSupport : public AdsServiceLike {
 public:
  static constexpr AdsEventType adsCommonEventType = AdsEventType::AdsCommonEvent;

  void Inject(zub::Injector& in) override;

  void LoadAndShowSplash() final {}
  std::string GetCheckRewardedStatusRawData() override { return "[MockRawData]"; }

  // The record's Callback is onSuccess as given, so it may be empty.
  AdContext& AddAdContext(std::optional<EventSource> eventSource, AdsShowType showType, SuccessCallback onSuccess);
  // Null when no request of that type was made.
  AdContext* GetAdContext(AdsShowType showType);

  // Throws std::logic_error when the service was never injected.
  void PublishAdsEvent(std::optional<EventSource> eventSource, AdsShowType showType, AdsActionType actionType);

  // Each does nothing when no record of the type exists.
  void OnAdShown(AdsShowType showType);
  void OnAdReward(AdsShowType showType);
  void OnAdClicked(AdsShowType showType);
  void OnAdClosed(AdsShowType showType);

  std::shared_ptr<zub::IEventDispatcher> EventDispatcher;

 private:
  std::map<AdsShowType, AdContext> _adContexts;
};
