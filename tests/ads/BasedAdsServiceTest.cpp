/*
 * Exercises the bookkeeping an ad service shares across providers: a stored context per ad type,
 * granting of rewards, the daily play limit, the rewarded-video cooldown and the events broadcast
 * along the way. A scripted provider stands in for a network, so an ad stays open until the test
 * calls Close, which grants the reward and then publishes the closing event. The fixture resolves
 * the provider through an injection binder before each test, because that is how it receives its
 * dispatcher, limit manager and environment. Results are read from the recorded dispatches, the
 * log lines, the stored play count and the contexts themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsEvent.h"
#include "ads/AdsPlayLimitManager.h"
#include "ads/AdsTestSupport.h"
#include "ads/BasedAdsService.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/time/Time.h"
#include "support/LogRecorder.h"
#include "zub/EventDispatcher.h"
#include "zub/InjectionBinder.h"

namespace {

// A provider whose shows complete when the test says so.
class ScriptedAdsService final : public BasedAdsService {
 public:
  // The name given here leads the service's log lines, such as "ScriptedAds ShowRewarded Restart",
  // and tests match those lines literally.
  ScriptedAdsService() : BasedAdsService("ScriptedAds") {}

  bool IsVideoAdPlaying() override { return false; }
  void LoadAndShowSplash() override {}
  bool IsRewardedReady() override { return true; }
  std::string GetCheckRewardedStatusRawData() override { return {}; }
  bool IsInterstitialReady() override { return true; }
  void ShowInterstitialAd(std::optional<EventSource> eventSource, SuccessCallback onSuccess, bool) override {
    // The context is stored before Shown goes out, so a listener reacting to the broadcast can
    // already look it up.
    AddAdContext(eventSource, AdsShowType::InterstitialAd, std::move(onSuccess));
    PublishAdsEvent(eventSource, AdsShowType::InterstitialAd, AdsActionType::Shown);
  }
  void ShowBannerAd(const engine::Rect&) override {}
  bool IsNativeAdReady() override { return true; }
  void ShowNativeAd(std::optional<EventSource>, const engine::Rect&) override {}
  void CloseNativeAd() override {}

  // The network's dismissal: grant once, then broadcast the close.
  void Close(AdsShowType showType) {
    // A context stays stored after its ad closes, so a repeated Close finds it again; it is the
    // grant itself that must not pay twice.
    AdContext* context = GetAdContext(showType);
    if (!context) return;
    // Copied out before the grant, because the callback run by GiveReward may request another ad
    // and replace the context. Read afterwards, the source could belong to the new request.
    const std::optional<EventSource> source = context->AdsEventSource;
    GiveReward(*context);
    PublishAdsEvent(source, showType, AdsActionType::Closed);
  }
  void EnableCooldown(float seconds) { EnableRewardedVideoCd(true, seconds); }

  int initialized = 0;
  // Counts only requests that got through the base class's checks, since ShowRewarded refuses on
  // the daily limit or cooldown before it reaches ShowRewardedImpl.
  int shows = 0;

 protected:
  void InitializeImpl() override { ++initialized; }
  void ShowRewardedImpl(std::optional<EventSource> eventSource, SuccessCallback onSuccess) override {
    ++shows;
    AddAdContext(eventSource, AdsShowType::RewardedVideo, std::move(onSuccess));
    PublishAdsEvent(eventSource, AdsShowType::RewardedVideo, AdsActionType::Shown);
  }
};

class BasedAdsServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    injection.Bind<zub::IEventDispatcher>().ToValue(dispatcher);
    injection.Bind<IEnvironment>().ToValue(std::make_shared<MapEnvironment>());
    injection.Bind<AdsPlayLimitManager>().ToValue(limit);
    injection.Bind<AdsServiceLike>().ToValue(std::shared_ptr<AdsServiceLike>(provider));
    // The result is dropped because the lookup is made for its effect: it fills the provider's
    // fields and runs InitializeImpl. The bindings above must already be in place.
    injection.GetInstance<AdsServiceLike>();
  }

  // One rewarded video watched to the end.
  void Watch(EventSource source, std::function<void()> onSuccess) {
    provider->ShowRewarded(source, std::move(onSuccess));
    provider->Close(AdsShowType::RewardedVideo);
  }

  bool Logged(const std::string& line) const { return log.Has(line); }

  // Members are built in this order and later ones need earlier ones: limit takes clock, and
  // recorder takes a reference to the dispatcher. Destruction runs in reverse, so recorder goes
  // first.
  std::shared_ptr<FakeLocalClock> clock = std::make_shared<FakeLocalClock>();
  std::shared_ptr<AdsPlayLimitManager> limit = std::make_shared<AdsPlayLimitManager>(clock);
  std::shared_ptr<zub::EventDispatcher> dispatcher = std::make_shared<zub::EventDispatcher>();
  std::shared_ptr<ScriptedAdsService> provider = std::make_shared<ScriptedAdsService>();
  DispatchRecorder recorder{*dispatcher};
  zub::InjectionBinder injection;
  LogRecorder log{true};
};

TEST_F(BasedAdsServiceTest, InjectionThroughTheInterfaceFillsTheServiceAndInitialisesItOnce) {
  EXPECT_EQ(provider->contextDispatcher, dispatcher);
  EXPECT_EQ(provider->playLimitManager, limit);
  EXPECT_NE(provider->environment, nullptr);
  // A second lookup returns the service without initialising it again, so the counter stays at 1.
  injection.GetInstance<AdsServiceLike>();
  EXPECT_EQ(provider->initialized, 1);
}

TEST_F(BasedAdsServiceTest, TheDailyLimitRefusesBeforeAnyContextOrAdBroadcast) {
  limit->numOfMaxDailyPlay = 3;
  // Uses up the quota directly, three plays against a cap of 3, so the next request is the first
  // one over it. Clearing the records afterwards leaves only what that request sends.
  for (int i = 0; i < 3; ++i) limit->AddPlayCount();
  recorder.records.clear();

  bool called = false;
  provider->ShowRewarded(EventSource::Restart, [&] { called = true; });

  EXPECT_EQ(recorder.Keys(), std::vector<zub::EventKey>{AdsEventType::RewardVideoOverMaxTime});
  EXPECT_FALSE(recorder.records.front().data.has_value());
  EXPECT_EQ(provider->shows, 0);
  EXPECT_EQ(provider->GetAdContext(AdsShowType::RewardedVideo), nullptr);
  EXPECT_FALSE(called);
  EXPECT_TRUE(Logged("ScriptedAds ShowRewarded Restart"));
}

TEST_F(BasedAdsServiceTest, GrantedRewardedVideosCountTowardsTheCapButInterstitialsDoNot) {
  // Five rewards are paid against a cap of 2: three interstitials run their callbacks uncounted,
  // then two rewarded videos bring the count to 2. The sixth request is refused, so shows stays at
  // 2.
  limit->numOfMaxDailyPlay = 2;
  int rewards = 0;
  for (int i = 0; i < 3; ++i) {
    provider->ShowInterstitialAd(
        EventSource::TripleScore, [&] { ++rewards; }, false);
    provider->Close(AdsShowType::InterstitialAd);
  }
  Watch(EventSource::SuperEvolution, [&] { ++rewards; });
  Watch(EventSource::Restart, [&] { ++rewards; });
  EXPECT_EQ(rewards, 5);
  EXPECT_EQ(limit->storage().lastDayRewardedCount(), 2);

  recorder.records.clear();
  provider->ShowRewarded(EventSource::Restart, [&] { ++rewards; });
  EXPECT_EQ(provider->shows, 2);
  EXPECT_EQ(recorder.Keys(), std::vector<zub::EventKey>{AdsEventType::RewardVideoOverMaxTime});
}

TEST_F(BasedAdsServiceTest, ARequestWithoutCallbackStillCountsWhenGranted) {
  // The empty callback shows that counting hangs on the grant and not on whether the caller wanted
  // to be told.
  Watch(EventSource::EatLevelUpProp, {});
  EXPECT_EQ(limit->storage().lastDayRewardedCount(), 1);
  EXPECT_EQ(provider->GetAdContext(AdsShowType::RewardedVideo)->RewardTimes, 1);
}

TEST_F(BasedAdsServiceTest, ASecondRequestReplacesTheContextSoOnlyItsCallbackRuns) {
  std::vector<std::string> granted;
  provider->ShowRewarded(EventSource::SuperEvolution, [&] { granted.push_back("first"); });
  provider->ShowRewarded(EventSource::Restart, [&] { granted.push_back("second"); });
  provider->Close(AdsShowType::RewardedVideo);
  // This close meets a context that was already granted, so neither the callback nor the play
  // count moves again.
  provider->Close(AdsShowType::RewardedVideo);

  EXPECT_EQ(granted, std::vector<std::string>{"second"});
  EXPECT_EQ(provider->GetAdContext(AdsShowType::RewardedVideo)->AdsEventSource, EventSource::Restart);
  EXPECT_EQ(limit->storage().lastDayRewardedCount(), 1);
}

TEST_F(BasedAdsServiceTest, ARequestMadeFromARewardCallbackKeepsItsOwnUngrantedContext) {
  int nested = 0;
  // The inner request runs while the outer grant is still in progress and replaces the stored
  // context. The grant has to be booked to the outer request, otherwise the new context would
  // start out as already rewarded and its own Close would pay nothing.
  Watch(EventSource::SuperEvolution, [&] { provider->ShowRewarded(EventSource::Restart, [&] { ++nested; }); });

  const AdContext* context = provider->GetAdContext(AdsShowType::RewardedVideo);
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(context->AdsEventSource, EventSource::Restart);
  EXPECT_EQ(context->RewardTimes, 0);
  EXPECT_EQ(limit->storage().lastDayRewardedCount(), 1);

  provider->Close(AdsShowType::RewardedVideo);
  EXPECT_EQ(nested, 1);
  EXPECT_EQ(limit->storage().lastDayRewardedCount(), 2);
}

TEST_F(BasedAdsServiceTest, TheCooldownIsOffByDefault) {
  EXPECT_FALSE(provider->rewardedVideoCdEnabled());
  provider->rewardedVideoCdTime = 30;
  // The ready time is worked out even with the cooldown off, 50 + 30 = 80, but it is not enforced:
  // both videos run at time 50.
  engine::Time::clock().time = 50;
  Watch(EventSource::Restart, {});
  Watch(EventSource::Restart, {});
  EXPECT_EQ(provider->shows, 2);
  EXPECT_FLOAT_EQ(provider->rewardedVideoCdReadyTime, 80);
}

TEST_F(BasedAdsServiceTest, AnEnabledCooldownRefusesWithTheRemainingSecondsUntilItEnds) {
  provider->EnableCooldown(30);
  engine::Time::clock().time = 100;
  Watch(EventSource::Restart, {});
  EXPECT_TRUE(Logged("ScriptedAds [RewardedVideoCd] Reset readyTime:130, nowTime:100"));

  recorder.records.clear();
  // Ten seconds into a cooldown that ends at 130, which leaves 20. The refusal must also leave the
  // earlier context alone, so its RewardTimes is still 1.
  engine::Time::clock().time = 110;
  bool called = false;
  provider->ShowRewarded(EventSource::Restart, [&] { called = true; });

  ASSERT_EQ(recorder.Keys(), std::vector<zub::EventKey>{AdsEventType::RewardVideoCdNotReady});
  // The pointer form of any_cast gives null for any other type, so the payload has to be exactly a
  // float; a double would fail the assertion below.
  const float* remaining = std::any_cast<float>(&recorder.records.front().data);
  ASSERT_NE(remaining, nullptr);
  EXPECT_NEAR(*remaining, 20.0f, 0.01f);
  EXPECT_TRUE(Logged("[RewardedVideoCd] Check readyTime:130, nowTime:110, remainingTime:20"));
  EXPECT_EQ(provider->shows, 1);
  EXPECT_EQ(provider->GetAdContext(AdsShowType::RewardedVideo)->RewardTimes, 1);

  // Just past 130. The refused attempt at 110 must not have restarted the cooldown, or it would
  // run until 140 and this request would be turned down too.
  engine::Time::clock().time = 130.5f;
  provider->ShowRewarded(EventSource::Restart, [&] { called = true; });
  provider->Close(AdsShowType::RewardedVideo);
  EXPECT_EQ(provider->shows, 2);
  EXPECT_TRUE(called);
}

TEST_F(BasedAdsServiceTest, ThePublishedNotReadyKeyCarriesNoData) {
  provider->PublishRewardedVideoNotReady();
  ASSERT_EQ(recorder.Keys(), std::vector<zub::EventKey>{AdsEventType::RewardVideoNotReady});
  EXPECT_FALSE(recorder.records.front().data.has_value());
}

TEST_F(BasedAdsServiceTest, CreatedContextsAlwaysHaveACallback) {
  const AdContext context = provider->CreateAdContext(std::nullopt, AdsShowType::InterstitialAd, {});
  // An empty callback is replaced by one that can be called, so code that grants a reward need not
  // test it first; invoking an empty std::function throws.
  ASSERT_TRUE(static_cast<bool>(context.Callback));
  EXPECT_NO_THROW(context.Callback());
  EXPECT_EQ(context.ClickTimes + context.RewardTimes + context.CloseTimes + context.CanRewardTimes, 0);
}

}  // namespace
