/*
 * Keeps one AdContext per show type and turns show notifications into AdsEvent broadcasts.
 * AddAdContext opens the record, the OnAd methods look it up by show type and count what happened,
 * and PublishAdsEvent sends the result through the dispatcher that Inject must have set before.
 */
#include "ads/AdsEventSupport.h"

#include <stdexcept>
#include <utility>

#include "ads/AdsEvent.h"
#include "zub/IEventDispatcher.h"
#include "zub/InjectionBinder.h"

void AdsEventSupport::Inject(zub::Injector& in) { EventDispatcher = in.Get<zub::IEventDispatcher>(); }

AdContext& AdsEventSupport::AddAdContext(std::optional<EventSource> eventSource, AdsShowType showType,
                                         SuccessCallback onSuccess) {
  // Replacing assigns into the existing map entry, so a reference or pointer obtained earlier for
  // this type stays valid but now sees the new request, with its counters back at zero.
  return _adContexts.insert_or_assign(showType, AdContext(eventSource, showType, std::move(onSuccess))).first->second;
}

AdContext* AdsEventSupport::GetAdContext(AdsShowType showType) {
  auto it = _adContexts.find(showType);
  return it == _adContexts.end() ? nullptr : &it->second;
}

void AdsEventSupport::PublishAdsEvent(std::optional<EventSource> eventSource, AdsShowType showType,
                                      AdsActionType actionType) {
  if (!EventDispatcher) throw std::logic_error("AdsEventSupport: no dispatcher injected");
  EventDispatcher->Dispatch(adsCommonEventType, AdsEvent(eventSource, showType, actionType));
}

void AdsEventSupport::OnAdShown(AdsShowType showType) {
  AdContext* context = GetAdContext(showType);
  // A show requested without a source stays silent here, while the other three notifications
  // broadcast with an empty source.
  if (!context || !context->AdsEventSource) return;
  PublishAdsEvent(context->AdsEventSource, showType, AdsActionType::Shown);
}

void AdsEventSupport::OnAdReward(AdsShowType showType) {
  AdContext* context = GetAdContext(showType);
  if (!context) return;
  const bool first = context->RewardTimes == 0;
  // Counted before the callback runs, so a repeated notice for the same record stops at the check
  // below: the first takes the count from 0 to 1 and goes on, the second from 1 to 2 and returns.
  ++context->RewardTimes;
  if (!first) return;
  // Copied first: the callback may make a new request that replaces this record.
  const std::optional<EventSource> source = context->AdsEventSource;
  // Runs a local copy, because replacing the record from inside the callback would otherwise
  // destroy the function while it executes. The reward is therefore granted before listeners hear
  // of it.
  if (SuccessCallback callback = context->Callback) callback();
  PublishAdsEvent(source, showType, AdsActionType::Rewarded);
}

void AdsEventSupport::OnAdClicked(AdsShowType showType) {
  AdContext* context = GetAdContext(showType);
  if (!context) return;
  // The old count is compared and the new one stored before the broadcast, so a listener that
  // triggers another click notice for this record causes no second event.
  if (context->ClickTimes++ == 0) PublishAdsEvent(context->AdsEventSource, showType, AdsActionType::Clicked);
}

void AdsEventSupport::OnAdClosed(AdsShowType showType) {
  AdContext* context = GetAdContext(showType);
  if (!context) return;
  if (context->CloseTimes++ == 0) PublishAdsEvent(context->AdsEventSource, showType, AdsActionType::Closed);
}
