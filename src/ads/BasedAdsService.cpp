/*
 * Runs a rewarded request through the cooldown gate and then the play limit before the provider's
 * ShowRewardedImpl sees it, and settles the reward afterwards. Each gate dispatches its own
 * refusal event, so a caller learns of a refusal from the dispatcher and not from its callback.
 * Inject must come first: the dispatcher and the play limit are checked where they are used, and a
 * missing one throws std::logic_error there. Providers either keep a record per show type and
 * finish it with GiveReward, or run the callback themselves and then call OnRewardGranted.
 */
#include "ads/BasedAdsService.h"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

#include "ads/AdsEvent.h"
#include "ads/AdsPlayLimitManager.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "env/IEnvironment.h"
#include "runtime/AsyncTaskUtils.h"
#include "util/ObjectUtils.h"
#include "zub/IEventDispatcher.h"
#include "zub/InjectionBinder.h"

namespace {

std::string Text(float value) { return zub::ObjectUtils::NullSafeToString(value); }

}  // namespace

BasedAdsService::BasedAdsService(std::string tag) : logTag(std::move(tag)) {
  delayedTask = [](std::function<void()> task, float seconds) { AsyncTaskUtils::Invoke(std::move(task), seconds); };
}

void BasedAdsService::Invoke(std::function<void()> task, float seconds) {
  // A service that no shared_ptr owns (a test's local one) outlives its tasks by contract.
  const std::weak_ptr<BasedAdsService> self = weak_from_this();
  // Taken when the task is scheduled, because an empty weak_ptr also counts as expired: without
  // this flag a service that no shared_ptr owns would drop all its tasks.
  const bool owned = !self.expired();
  delayedTask(
      [self, owned, task = std::move(task)] {
        if (owned && self.expired()) return;
        task();
      },
      seconds);
}

void BasedAdsService::Inject(zub::Injector& in) {
  environment = in.Get<IEnvironment>();
  contextDispatcher = in.Get<zub::IEventDispatcher>();
  playLimitManager = in.Get<AdsPlayLimitManager>();
}

void BasedAdsService::ShowRewarded(std::optional<EventSource> eventSource, SuccessCallback onSuccess) {
  Log(fmt::format("ShowRewarded {0}", zub::ObjectUtils::NullSafeToString(eventSource)));
  if (!CheckAndPublishRewardedVideoReady()) return;
  if (!CheckPlayCountLimit()) return;
  ShowRewardedImpl(eventSource, std::move(onSuccess));
}

bool BasedAdsService::CheckAndPublishRewardedVideoReady() {
  if (!_rewardedVideoCdEnabled) return true;
  const float now = engine::Time::time();
  // With a ready time of 130 and a clock at 100, the request is refused and 30 is sent with the
  // event; at exactly 130 the remainder is 0 and the request passes.
  const float remaining = rewardedVideoCdReadyTime - now;
  engine::Log::Info(fmt::format("[RewardedVideoCd] Check readyTime:{0}, nowTime:{1}, remainingTime:{2}",
                                Text(rewardedVideoCdReadyTime), Text(now), Text(remaining)));
  if (remaining <= 0) return true;
  Dispatcher().Dispatch(AdsEventType::RewardVideoCdNotReady, remaining);
  return false;
}

bool BasedAdsService::CheckPlayCountLimit() {
  if (!playLimitManager) throw std::logic_error(logTag + " no play limit injected");
  if (playLimitManager->Test()) return true;
  Dispatcher().Dispatch(AdsEventType::RewardVideoOverMaxTime);
  return false;
}

void BasedAdsService::ResetRewardedVideoReadyTime() {
  const float now = engine::Time::time();
  rewardedVideoCdReadyTime = now + rewardedVideoCdTime;
  Log(fmt::format("[RewardedVideoCd] Reset readyTime:{0}, nowTime:{1}", Text(rewardedVideoCdReadyTime), Text(now)));
}

void BasedAdsService::PublishRewardedVideoNotReady() { Dispatcher().Dispatch(AdsEventType::RewardVideoNotReady); }

void BasedAdsService::Log(std::string_view msg) const { engine::Log::Info(logTag + " " + std::string(msg)); }

AdContext BasedAdsService::CreateAdContext(std::optional<EventSource> eventSource, AdsShowType showType,
                                           SuccessCallback onSuccess) const {
  // The wrapper tests onSuccess when it runs, since calling an empty std::function throws.
  return AdContext(eventSource, showType, [onSuccess = std::move(onSuccess)] {
    if (onSuccess) onSuccess();
  });
}

AdContext& BasedAdsService::AddAdContext(std::optional<EventSource> eventSource, AdsShowType showType,
                                         SuccessCallback onSuccess) {
  // A new request overwrites the record of its show type in place, so a pointer or reference taken
  // for the earlier request now reads the new one, with its new callback and reward count.
  return _adContexts.insert_or_assign(showType, CreateAdContext(eventSource, showType, std::move(onSuccess)))
      .first->second;
}

AdContext* BasedAdsService::GetAdContext(AdsShowType showType) {
  auto it = _adContexts.find(showType);
  return it == _adContexts.end() ? nullptr : &it->second;
}

void BasedAdsService::PublishAdsEvent(std::optional<EventSource> eventSource, AdsShowType showType,
                                      AdsActionType actionType) {
  Dispatcher().Dispatch(adsCommonEventType, AdsEvent(eventSource, showType, actionType));
}

void BasedAdsService::OnRewardGranted(AdsShowType showType) {
  if (showType == AdsShowType::RewardedVideo) {
    if (!playLimitManager) throw std::logic_error(logTag + " no play limit injected");
    playLimitManager->AddPlayCount();
  }
  // Runs for every show type, while the play count above is for rewarded videos alone. The ready
  // time moves even with the cooldown off; the gate then ignores it.
  ResetRewardedVideoReadyTime();
}

bool BasedAdsService::GiveReward(AdContext& context) {
  if (context.RewardTimes != 0) return false;
  Log("GiveReward");
  // Marked and copied before the callback runs: the callback may make a new request, which
  // replaces this very record.
  ++context.RewardTimes;
  const AdsShowType showType = context.ShowType;
  const SuccessCallback callback = context.Callback;
  // From here on the context must not be read, as it may already describe another request. The
  // play is counted after the callback, so a request made inside the callback is tested against
  // the count without this play.
  if (callback) callback();
  OnRewardGranted(showType);
  return true;
}

zub::IEventDispatcher& BasedAdsService::Dispatcher() const {
  if (!contextDispatcher) throw std::logic_error(logTag + " no dispatcher injected");
  return *contextDispatcher;
}
