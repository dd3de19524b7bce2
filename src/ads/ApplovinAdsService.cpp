/*
 * Runs the rewarded, interstitial and banner units on the ad network and keeps a record per show
 * type for the current request. Initialize wires the units up; a show request stores a record and
 * broadcasts, then the unit's notifications come back through the OnAd... methods, which update
 * that record and broadcast again. Rewards are only counted while the ad runs and are paid out in
 * OnAdClosed. _awaitingClose remembers which announced shows are still open, so that a failed
 * display can end them.
 */
#include "ads/ApplovinAdsService.h"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

#include "ads/AdNetworkSdk.h"
#include "ads/ApplovinBannerAd.h"
#include "ads/ApplovinInterstitialAd.h"
#include "ads/ApplovinRewardedAd.h"
#include "ads/AttributionSdk.h"
#include "ads/NotImplementedError.h"
#include "engine/log/Log.h"
#include "env/IEnvironment.h"
#include "zub/InjectionBinder.h"

// Rejecting a null network here lets sdk() and the destructor dereference _sdk without a check.
// The test reads the member because the parameter has already been moved from.
ApplovinAdsService::ApplovinAdsService(std::shared_ptr<AdNetworkSdk> sdk)
    : BasedAdsService("ApplovinAds"), _sdk(std::move(sdk)) {
  if (!_sdk) throw std::invalid_argument("ApplovinAdsService needs an ad network");
}

ApplovinAdsService::~ApplovinAdsService() {
  // The id is still 0 if Initialize never ran. The units are destroyed after this body but before
  // _sdk, which is declared ahead of them, so their destructors can still unsubscribe through
  // sdk().
  if (_sdkInitializedSubscription) _sdk->OnSdkInitializedEvent.Remove(_sdkInitializedSubscription);
}

void ApplovinAdsService::Inject(zub::Injector& in) {
  BasedAdsService::Inject(in);
  // Optional: without an attribution service the ads still work.
  _attribution = in.TryGet<AttributionSdk>();
}

// A missing environment and a missing property both give an empty string, so start-up goes on
// without the setting.
std::string ApplovinAdsService::Setting(const char* key) const {
  if (!environment) return {};
  return environment->GetProperty(std::string(key)).value_or(std::string());
}

void ApplovinAdsService::Initialize() {
  _sdkKey = Setting(kSdkKeyKey);
  rewardAdUnitId = Setting(kRewardedUnitKey);
  interstitialUnitId = Setting(kInterstitialUnitKey);
  bannerPosId = Setting(kBannerUnitKey);
  _adjustAppToken = Setting(kAdjustTokenKey);
  Log(fmt::format("Initialize rewarded:{0} interstitial:{1} banner:{2} sdkKey:{3}", rewardAdUnitId, interstitialUnitId,
                  bannerPosId, _sdkKey.empty() ? "none" : "set"));

  // Subscribed before InitializeSdk, so an initialization that finishes during that call still
  // starts attribution.
  _sdkInitializedSubscription =
      _sdk->OnSdkInitializedEvent.Add([this](const AdNetworkConfiguration& /*configuration*/) { StartAttribution(); });
  _sdk->SetSdkKey(_sdkKey);
  _sdk->InitializeSdk();
  _sdk->SetVerboseLogging(true);

  _rewardedAd = std::make_unique<ApplovinRewardedAd>();
  // The order matters for each unit: service first, because sdk() throws without it, then the unit
  // id, then Subscribe, and LoadAd last so that its result finds the handlers in place.
  _rewardedAd->service = this;
  _rewardedAd->adUnitId = rewardAdUnitId;
  _rewardedAd->Subscribe();
  _rewardedAd->LoadAd();

  _bannerAd = std::make_unique<ApplovinBannerAd>();
  _bannerAd->service = this;
  _bannerAd->adUnitId = bannerPosId;
  _bannerAd->Create();

  _interstitialAd = std::make_unique<ApplovinInterstitialAd>();
  _interstitialAd->service = this;
  _interstitialAd->adUnitId = interstitialUnitId;
  _interstitialAd->Subscribe();
  _interstitialAd->LoadAd();
  // May be set after LoadAd, because only ShowAdImpl runs it.
  _interstitialAd->CallStartShowCallback = [this] { OnVideoStartShow.Raise(); };

  Invoke([this] { ShowBannerAd(); }, kShowBannerDelaySeconds);
}

// Runs from the network's initialized notification, so an exception let out of here would travel
// into the code that raised it.
void ApplovinAdsService::StartAttribution() {
  AttributionConfig config(_adjustAppToken, AttributionEnvironment::Production, AttributionLogLevel::Verbose);
  if (!_attribution) {
    engine::Log::Info("[Adjust] no attribution service; attribution is not started");
    return;
  }
  engine::Log::Info(fmt::format(
      "[Adjust] start environment:{0} logLevel:{1} appToken:{2}", AttributionSdk::EnvironmentName(config.environment),
      AttributionSdk::LogLevelName(config.logLevel), _adjustAppToken.empty() ? "none" : "set"));
  try {
    _attribution->Start(config);
  } catch (const std::exception& e) {
    // SDK glue logs and swallows: the ads go on without attribution.
    engine::Log::Error(std::string("[Adjust] start failed: ") + e.what());
  }
}

void ApplovinAdsService::LoadAndShowSplash() { throw NotImplementedError("ApplovinAdsService.LoadAndShowSplash"); }

std::string ApplovinAdsService::GetCheckRewardedStatusRawData() {
  throw NotImplementedError("ApplovinAdsService.GetCheckRewardedStatusRawData");
}

bool ApplovinAdsService::IsNativeAdReady() { throw NotImplementedError("ApplovinAdsService.IsNativeAdReady"); }

// False until Initialize has created the unit.
bool ApplovinAdsService::IsRewardedReady() { return _rewardedAd && _rewardedAd->IsAdReady(); }

bool ApplovinAdsService::IsInterstitialReady() { return _interstitialAd && _interstitialAd->IsAdReady(); }

void ApplovinAdsService::ShowRewardedImpl(std::optional<EventSource> eventSource, SuccessCallback onSuccess) {
  engine::Log::Info(logTag + " ShowRewardedImpl");
  // Read once, so that the log line and the branch below agree even if the ad's readiness changes
  // in between.
  const bool ready = IsRewardedReady();
  engine::Log::Info(logTag +
                    (ready ? " ShowRewardedImpl rewardedAd is ready." : " ShowRewardedImpl rewardedAd not ready."));
  // The record is stored before anything is shown or loaded, because the unit's notifications look
  // it up by show type.
  AddAdContext(eventSource, AdsShowType::RewardedVideo, std::move(onSuccess));
  if (!_rewardedAd) return;
  if (ready) {
    // Set before ShowAd: OnAdDisplayFailed ignores a failure whose flag is not set, even one
    // reported during the call. Shown goes out here at the request, and OnAdShown publishes it
    // again once the network reports the display.
    _awaitingClose[AdsShowType::RewardedVideo] = true;
    PublishAdsEvent(eventSource, AdsShowType::RewardedVideo, AdsActionType::Shown);
    _rewardedAd->ShowAd();
  } else {
    // No show was announced, so there is nothing for a display failure to close.
    _awaitingClose[AdsShowType::RewardedVideo] = false;
    PublishAdsEvent(std::nullopt, AdsShowType::RewardedVideo, AdsActionType::Load);
    _rewardedAd->LoadAd();
  }
}

void ApplovinAdsService::ShowInterstitialAd(std::optional<EventSource> eventSource, SuccessCallback onSuccess,
                                            bool /*isImage*/) {
  engine::Log::Info(logTag + " ShowInterstitialAd");
  const bool ready = IsInterstitialReady();
  engine::Log::Info(
      logTag + (ready ? " ShowInterstitialAd interstitial is ready." : " ShowInterstitialAd interstitial not ready."));
  if (ready) {
    // Only a ready interstitial gets a record here; otherwise onSuccess is dropped and never runs.
    AddAdContext(eventSource, AdsShowType::InterstitialAd, std::move(onSuccess));
    _awaitingClose[AdsShowType::InterstitialAd] = true;
    PublishAdsEvent(eventSource, AdsShowType::InterstitialAd, AdsActionType::Shown);
  } else {
    PublishAdsEvent(std::nullopt, AdsShowType::InterstitialAd, AdsActionType::Load);
  }
  if (_interstitialAd) _interstitialAd->ShowAd();
}

void ApplovinAdsService::ShowRewarded(std::optional<EventSource> eventSource, VoidCallback onSuccess) {
  OnVideoStartShow.Raise();
  // The function pointer may be null, so it is tested inside the wrapper, when the reward is
  // given.
  ShowRewardedImpl(eventSource, [onSuccess] {
    if (onSuccess) onSuccess();
  });
}

void ApplovinAdsService::ShowInterstitialAd(std::optional<EventSource> eventSource, VoidCallback onSuccess,
                                            bool /*isImage*/) {
  AddAdContext(eventSource, AdsShowType::InterstitialAd, [onSuccess] {
    if (onSuccess) onSuccess();
  });
  if (_interstitialAd) _interstitialAd->LoadAndShowAd();
}

void ApplovinAdsService::PublishEvent(AdsActionType actionType, ApplovinAdSupport& support) {
  // Without a request on record nothing is broadcast; the load started by Initialize is therefore
  // silent if it finishes before the first request.
  AdContext* context = GetAdContext(support.showType);
  if (!context) return;
  PublishAdsEvent(context->AdsEventSource, context->ShowType, actionType);
}

void ApplovinAdsService::OnAdStartLoad(ApplovinAdSupport& support) { PublishEvent(AdsActionType::Load, support); }

void ApplovinAdsService::OnAdLoaded(ApplovinAdSupport& support) { PublishEvent(AdsActionType::Loaded, support); }

void ApplovinAdsService::OnAdShown(ApplovinAdSupport& support) {
  // Stores the start time from which OnAdClosed measures how long the ad was on screen.
  if (AdContext* context = GetAdContext(support.showType)) context->OnPlayStart(clock->UnixSeconds32());
  PublishEvent(AdsActionType::Shown, support);
}

void ApplovinAdsService::OnAdRewarded(ApplovinAdSupport& support) {
  AdContext* context = GetAdContext(support.showType);
  if (!context) return;
  // Only counts; the callback waits for OnAdClosed, so the game does not receive the reward while
  // the ad still covers it.
  ++context->CanRewardTimes;
  PublishEvent(AdsActionType::Rewarded, support);
}

void ApplovinAdsService::OnAdClicked(ApplovinAdSupport& support) {
  AdContext* context = GetAdContext(support.showType);
  // Only the first click of a request is broadcast.
  if (!context || context->ClickTimes != 0) return;
  context->ClickTimes = 1;
  PublishEvent(AdsActionType::Clicked, support);
}

void ApplovinAdsService::OnAdClosed(ApplovinAdSupport& support) {
  // Cleared even when there is no record, so a later display failure cannot close the request a
  // second time.
  _awaitingClose[support.showType] = false;
  AdContext* context = GetAdContext(support.showType);
  if (!context) return;
  ++context->CloseTimes;
  // Watching long enough counts like a report from the network. If the minimum were 20 seconds, a
  // 25-second view without a report gives CanRewardTimes 1 and with one gives 2; both pass the
  // test below and pay once.
  if (receivedRewardMinTime <= static_cast<float>(context->playTime(clock->UnixSeconds32()))) {
    ++context->CanRewardTimes;
  }
  // Kept before the reward: its callback may make a new request that replaces the record.
  const std::optional<EventSource> source = context->AdsEventSource;
  const AdsShowType showType = context->ShowType;
  // RewardTimes guards against paying a record twice. The reward comes before the Closed
  // broadcast, so listeners to Closed run after the callback.
  if (context->CanRewardTimes >= 1 && context->RewardTimes == 0) GiveReward(*context);
  PublishAdsEvent(source, showType, AdsActionType::Closed);
}

void ApplovinAdsService::OnAdDisplayFailed(ApplovinAdSupport& support) {
  auto awaiting = _awaitingClose.find(support.showType);
  // Acts only on a show that was announced and is still open; a repeated failure, or one after the
  // close, stops here.
  if (awaiting == _awaitingClose.end() || !awaiting->second) return;
  // Cleared before the broadcast, because a listener may start a new request that sets the flag
  // again. CanRewardTimes is left alone, so the failure itself earns nothing.
  awaiting->second = false;
  AdContext* context = GetAdContext(support.showType);
  if (!context) return;
  ++context->CloseTimes;
  Log(fmt::format("{0} could not be displayed; closed without reward", zub::EnumUtils::GetName(support.showType)));
  PublishAdsEvent(context->AdsEventSource, context->ShowType, AdsActionType::Closed);
}
