#pragma once
// Base of the providers that show real or imitated ads. It owns the two gates every
// rewarded request passes (an optional cooldown, then the daily play limit), the per-show
// records, and the reward step that counts a play against the daily limit.
//
// A refused rewarded request runs no callback, creates no record and broadcasts no
// AdsCommonEvent; only its refusal key goes out.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ads/AdContext.h"
#include "ads/AdsActionType.h"
#include "ads/AdsEventType.h"
#include "ads/AdsServiceLike.h"
#include "ads/AdsShowType.h"
#include "ads/LocalClock.h"

class AdsPlayLimitManager;
class IEnvironment;

namespace zub {
class IEventDispatcher;
}  // namespace zub

class BasedAdsService : public AdsServiceLike, public std::enable_shared_from_this<BasedAdsService> {
 public:
  static constexpr AdsEventType adsCommonEventType = AdsEventType::AdsCommonEvent;
  // Runs `task` once after `seconds` of game time on the main loop.
  using DelayedTask = std::function<void(std::function<void()> task, float seconds)>;

  void Inject(zub::Injector& in) override;
  // The post-construction step: Initialize().
  void PostConstruct() override { Initialize(); }
  // A provider with its own start-up may replace this; the base runs InitializeImpl().
  virtual void Initialize() { InitializeImpl(); }

  void ShowRewarded(std::optional<EventSource> eventSource, SuccessCallback onSuccess) final;

  // The cooldown gate: true when the cooldown is off or over; otherwise broadcasts
  // RewardVideoCdNotReady with the remaining seconds.
  bool CheckAndPublishRewardedVideoReady();
  // The daily limit gate: false, with RewardVideoOverMaxTime broadcast, once today's cap is
  // reached.
  bool CheckPlayCountLimit();
  // Starts the cooldown from now.
  void ResetRewardedVideoReadyTime();
  void PublishRewardedVideoNotReady();

  void Log(std::string_view msg) const;

  // Callback runs onSuccess when one was given, so the record's Callback is never empty.
  AdContext CreateAdContext(std::optional<EventSource> eventSource, AdsShowType showType,
                            SuccessCallback onSuccess) const;
  // Replaces the record of that show type.
  AdContext& AddAdContext(std::optional<EventSource> eventSource, AdsShowType showType, SuccessCallback onSuccess);
  // Null when no request of that type was made.
  AdContext* GetAdContext(AdsShowType showType);

  bool rewardedVideoCdEnabled() const { return _rewardedVideoCdEnabled; }
  float rewardedVideoCdTime = 0;
  // Engine running time from which the next rewarded video may start.
  float rewardedVideoCdReadyTime = 0;
  // A rewarded video on screen at least this long earns the reward without the network's
  // notice.
  float receivedRewardMinTime = 29.0f;

  std::shared_ptr<IEnvironment> environment;
  std::shared_ptr<zub::IEventDispatcher> contextDispatcher;
  std::shared_ptr<AdsPlayLimitManager> playLimitManager;
  // Wall clock of the ad records' display times.
  std::shared_ptr<const LocalClock> clock = LocalClock::System();
  // The main loop's delayed tasks; tests replace them.
  DelayedTask delayedTask;

  // Runs the task after that much game time, unless the service is gone by then.
  void Invoke(std::function<void()> task, float seconds);

 protected:
  explicit BasedAdsService(std::string tag);

  virtual void InitializeImpl() = 0;
  virtual void ShowRewardedImpl(std::optional<EventSource> eventSource, SuccessCallback onSuccess) = 0;

  // Throws std::logic_error when the service was never injected.
  void PublishAdsEvent(std::optional<EventSource> eventSource, AdsShowType showType, AdsActionType actionType);

  // To be called by a provider right after it has run a show's success callback: a granted
  // rewarded video counts against the daily limit, and the cooldown starts.
  void OnRewardGranted(AdsShowType showType);
  // The whole reward step of a record, at most once per record: log, callback, count.
  // Returns false when the record had already granted.
  bool GiveReward(AdContext& context);

  // No setting turns the cooldown on; a provider may.
  void EnableRewardedVideoCd(bool enabled, float cdTime) {
    _rewardedVideoCdEnabled = enabled;
    rewardedVideoCdTime = cdTime;
  }

  std::string logTag;

 private:
  zub::IEventDispatcher& Dispatcher() const;

  bool _rewardedVideoCdEnabled = false;
  std::map<AdsShowType, AdContext> _adContexts;
};
