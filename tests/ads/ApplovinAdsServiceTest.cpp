/*
 * Drives ApplovinAdsService against a fake network, a fake clock and a queue of delayed tasks, and
 * checks the network calls, broadcasts and payments that follow. The fixture resolves the service
 * through the injection binder, which starts it, so a fixture test begins with the start-up calls
 * and one delayed banner task already recorded. A test then marks a unit ready, requests a show
 * and raises the network's events by hand. Time passes only when a test moves the clock or runs
 * the queue. The daily play count lives in PlayerPrefs, which the fixture resets before and after.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdsEvent.h"
#include "ads/AdsPlayLimitManager.h"
#include "ads/AdsTestSupport.h"
#include "ads/ApplovinAdsService.h"
#include "ads/ApplovinInterstitialAd.h"
#include "ads/ApplovinRewardedAd.h"
#include "ads/AttributionSdk.h"
#include "ads/FakeAdNetwork.h"
#include "ads/NotImplementedError.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "support/LogRecorder.h"
#include "zub/EventDispatcher.h"
#include "zub/InjectionBinder.h"

namespace {

constexpr const char* kRewardedUnit = "unit-r";
constexpr const char* kInterstitialUnit = "unit-i";
constexpr const char* kBannerUnit = "unit-b";
constexpr const char* kSdkKey = "sdkkey-5ecret";
constexpr const char* kAdjustToken = "adjtok9x";

class RecordingAttribution final : public AttributionSdk {
 public:
  void Start(const AttributionConfig& config) override { starts.push_back(config); }
  void TrackEvent(const AttributionEvent& event) override { events.push_back(event); }
  std::vector<AttributionConfig> starts;
  std::vector<AttributionEvent> events;
};

struct Broadcast {
  std::optional<EventSource> source;
  AdsShowType showType;
  AdsActionType action;
  bool operator==(const Broadcast&) const = default;
};

class ApplovinAdsServiceTest : public ::testing::Test {
 protected:
  // The clock, the task queue and the bindings must be in place before the final resolve, because
  // that resolve injects the service and runs its start-up.
  void SetUp() override {
    engine::PlayerPrefs::SetStore(nullptr);

    auto environment = std::make_shared<MapEnvironment>();
    environment->values = {{ApplovinAdsService::kSdkKeyKey, kSdkKey},
                           {ApplovinAdsService::kRewardedUnitKey, kRewardedUnit},
                           {ApplovinAdsService::kInterstitialUnitKey, kInterstitialUnit},
                           {ApplovinAdsService::kBannerUnitKey, kBannerUnit},
                           {ApplovinAdsService::kAdjustTokenKey, kAdjustToken}};
    service->clock = clock;
    // Delayed work is queued with its delay instead of run, so a test can read the delay and
    // choose when the work happens.
    service->delayedTask = [this](std::function<void()> task, float seconds) {
      scheduled.emplace_back(std::move(task), seconds);
    };
    injection.Bind<zub::IEventDispatcher>().ToValue(dispatcher);
    injection.Bind<IEnvironment>().ToValue(environment);
    injection.Bind<AdsPlayLimitManager>().ToValue(limit);
    injection.Bind<AttributionSdk>().ToValue(attribution);
    injection.Bind<AdsServiceLike>().ToValue(std::shared_ptr<AdsServiceLike>(service));
    injection.GetInstance<AdsServiceLike>();
  }
  void TearDown() override { engine::PlayerPrefs::SetStore(nullptr); }

  // The ad broadcasts since the last clear, in order.
  std::vector<Broadcast> Broadcasts() const {
    // Events under other keys, such as RewardVideoOverMaxTime, are passed over. The reference form
    // of any_cast throws on a payload of another type, so a bad event fails the test.
    std::vector<Broadcast> out;
    for (const auto& record : recorder.records) {
      if (!(record.key == zub::EventKey(AdsEventType::AdsCommonEvent))) continue;
      const auto& event = std::any_cast<const AdsEvent&>(record.data);
      out.push_back({event.EventSource, event.ShowType, event.ActionType});
    }
    return out;
  }
  void Clear() {
    recorder.records.clear();
    network->calls.clear();
  }
  // Runs the tasks scheduled so far, and only those.
  void RunScheduled() {
    // Taking the list first lets a task schedule another one without changing the list being
    // walked; the new one waits for the next call. The clear() gives the moved-from vector a known
    // state.
    auto due = std::move(scheduled);
    scheduled.clear();
    for (auto& [task, seconds] : due) task();
  }

  std::shared_ptr<FakeAdNetwork> network = std::make_shared<FakeAdNetwork>();
  std::shared_ptr<ApplovinAdsService> service = std::make_shared<ApplovinAdsService>(network);
  std::shared_ptr<RecordingAttribution> attribution = std::make_shared<RecordingAttribution>();
  std::shared_ptr<FakeLocalClock> clock = std::make_shared<FakeLocalClock>();
  std::shared_ptr<AdsPlayLimitManager> limit = std::make_shared<AdsPlayLimitManager>(clock);
  std::shared_ptr<zub::EventDispatcher> dispatcher = std::make_shared<zub::EventDispatcher>();
  DispatchRecorder recorder{*dispatcher};
  zub::InjectionBinder injection;
  std::vector<std::pair<std::function<void()>, float>> scheduled;
  LogRecorder log{true};
};

// Resolving in SetUp() has already run the start-up, so the calls are just read here. Attribution
// has to wait: it gets no config until the network raises its initialized event.
TEST_F(ApplovinAdsServiceTest, StartsTheNetworkAndItsUnitsInOrderAndAttributionOnceTheNetworkIsUp) {
  EXPECT_EQ(network->calls, (std::vector<std::string>{
                                "SetSdkKey", "InitializeSdk", "SetVerboseLogging on", "LoadRewardedAd unit-r",
                                "CreateBanner unit-b bottom", "SetBannerBackgroundColor unit-b",
                                "SetBannerExtraParameter unit-b adaptive_banner=true", "LoadInterstitial unit-i"}));
  EXPECT_EQ(network->sdkKey, kSdkKey);
  EXPECT_EQ(network->bannerColor, (engine::Color{1, 1, 1, 0}));
  EXPECT_TRUE(attribution->starts.empty());

  network->OnSdkInitializedEvent.Raise(AdNetworkConfiguration{});
  ASSERT_EQ(attribution->starts.size(), 1u);
  EXPECT_EQ(attribution->starts[0].appToken, kAdjustToken);
  EXPECT_EQ(attribution->starts[0].environment, AttributionEnvironment::Production);
  EXPECT_EQ(attribution->starts[0].logLevel, AttributionLogLevel::Verbose);

  // The banner is created and its show two seconds later does nothing.
  ASSERT_EQ(scheduled.size(), 1u);
  EXPECT_FLOAT_EQ(scheduled[0].second, 2);
  Clear();
  RunScheduled();
  EXPECT_TRUE(network->calls.empty());

  for (const auto& line : log.Lines()) {
    EXPECT_EQ(line.find(kSdkKey), std::string::npos) << line;
    EXPECT_EQ(line.find(kAdjustToken), std::string::npos) << line;
  }
}

struct UnitCase {
  const char* name;
  const char* unit;
  bool rewarded;
};

// Runs one back-off test on both ad kinds, which differ in the network events raised and the load
// call expected.
class ApplovinBackOffTest : public ApplovinAdsServiceTest, public ::testing::WithParamInterface<UnitCase> {
 protected:
  void Fail() {
    auto& n = GetParam().rewarded ? network->Rewarded.OnAdLoadFailedEvent : network->Interstitial.OnAdLoadFailedEvent;
    n.Raise(GetParam().unit, 204);
  }
  void Loaded() {
    auto& n = GetParam().rewarded ? network->Rewarded.OnAdLoadedEvent : network->Interstitial.OnAdLoadedEvent;
    n.Raise(GetParam().unit);
  }
  std::string LoadCall() const {
    return std::string(GetParam().rewarded ? "LoadRewardedAd " : "LoadInterstitial ") + GetParam().unit;
  }
};

// Each failure schedules one task, and running it makes the load call, so seven rounds give seven
// loads. The delay is 2 to the power of the failures in a row, up to the sixth: 2, 4, 8, 16, 32,
// 64, and the seventh stays at 64 where doubling would give 128. A successful load sets the count
// back, so the next failure waits 2 again. The banner task is run off first, since each round
// expects exactly one task in the queue.
TEST_P(ApplovinBackOffTest, FailedLoadsRetryAfterDoublingDelaysCappedAt64AndASuccessStartsOver) {
  RunScheduled();  // the banner
  Clear();
  std::vector<float> delays;
  for (int i = 0; i < 7; ++i) {
    Fail();
    ASSERT_EQ(scheduled.size(), 1u);
    delays.push_back(scheduled[0].second);
    RunScheduled();
  }
  EXPECT_EQ(delays, (std::vector<float>{2, 4, 8, 16, 32, 64, 64}));
  EXPECT_EQ(network->Count(LoadCall()), 7);

  Loaded();
  Fail();
  ASSERT_EQ(scheduled.size(), 1u);
  EXPECT_FLOAT_EQ(scheduled[0].second, 2);

  // A unit that became ready in the meantime is not loaded again.
  network->ready.insert(GetParam().unit);
  RunScheduled();
  EXPECT_EQ(network->Count(LoadCall()), 7);
  EXPECT_TRUE(Broadcasts().empty());
}

INSTANTIATE_TEST_SUITE_P(Units, ApplovinBackOffTest,
                         ::testing::Values(UnitCase{"rewarded", kRewardedUnit, true},
                                           UnitCase{"interstitial", kInterstitialUnit, false}),
                         [](const auto& test) { return std::string(test.param.name); });

// The load still moves the rewarded ad's state to Loaded; the broadcast is missing because no
// request has left a record to report on.
TEST_F(ApplovinAdsServiceTest, LoadsBeforeAnyRequestBroadcastNothing) {
  Clear();
  network->Rewarded.OnAdLoadedEvent.Raise(kRewardedUnit);
  network->Interstitial.OnAdLoadedEvent.Raise(kInterstitialUnit);
  EXPECT_TRUE(Broadcasts().empty());
  EXPECT_EQ(service->rewardedAd()->state, ApplovinAdState::Loaded);
}

TEST_F(ApplovinAdsServiceTest, ARewardedRequestWhileNotReadyAnnouncesALoadWithoutSourceAndNeverPays) {
  Clear();
  int paid = 0;
  // The caller's source does not travel with the Load event, and the network is asked to load, not
  // to show.
  service->ShowRewarded(EventSource::Restart, [&] { ++paid; });

  EXPECT_EQ(Broadcasts(), (std::vector<Broadcast>{{std::nullopt, AdsShowType::RewardedVideo, AdsActionType::Load}}));
  EXPECT_EQ(network->calls, std::vector<std::string>{"LoadRewardedAd unit-r"});

  // The load completes: the request's record hears of it, but nothing is shown.
  network->ready.insert(kRewardedUnit);
  network->Rewarded.OnAdLoadedEvent.Raise(kRewardedUnit);
  EXPECT_EQ(network->Count("ShowRewardedAd unit-r"), 0);
  EXPECT_EQ(paid, 0);
}

// Payment hangs on the dismissal. The reward notice alone leaves paid at 0, the first hidden event
// raises it to 1 and a second one must not raise it again, though it does start another load. The
// daily play count also goes up by one, not two.
TEST_F(ApplovinAdsServiceTest, RewardNoticeAndCloseOfOneShowPayOnceWhenTheAdCloses) {
  network->ready.insert(kRewardedUnit);
  Clear();
  int paid = 0;
  service->ShowRewarded(EventSource::Restart, [&] { ++paid; });
  EXPECT_EQ(network->calls, std::vector<std::string>{"ShowRewardedAd unit-r"});
  network->ready.clear();

  network->Rewarded.OnAdDisplayedEvent.Raise(kRewardedUnit);
  network->Rewarded.OnAdReceivedRewardEvent.Raise(kRewardedUnit, AdNetworkReward{"coins", 1});
  EXPECT_EQ(paid, 0);
  network->Rewarded.OnAdHiddenEvent.Raise(kRewardedUnit);
  EXPECT_EQ(paid, 1);
  network->Rewarded.OnAdHiddenEvent.Raise(kRewardedUnit);  // a late second dismissal
  EXPECT_EQ(paid, 1);

  const auto r = AdsShowType::RewardedVideo;
  EXPECT_EQ(Broadcasts(), (std::vector<Broadcast>{{EventSource::Restart, r, AdsActionType::Shown},
                                                  {EventSource::Restart, r, AdsActionType::Shown},
                                                  {EventSource::Restart, r, AdsActionType::Rewarded},
                                                  {EventSource::Restart, r, AdsActionType::Closed},
                                                  {EventSource::Restart, r, AdsActionType::Closed}}));
  EXPECT_EQ(network->Count("LoadRewardedAd unit-r"), 2);  // reloads after each dismissal
  EXPECT_EQ(limit->storage().lastDayRewardedCount(), 1);
  EXPECT_EQ(service->rewardedAd()->state, ApplovinAdState::Closed);
}

// No reward notice is raised here, so the time between the displayed and hidden events stands in
// for it: 28 seconds is too short and 29 is enough. One service handles the three rounds, so a
// round must not inherit the time or the reward of the one before.
TEST_F(ApplovinAdsServiceTest, WithoutTheRewardNoticeTheTimeOnScreenDecides) {
  for (const auto& [seconds, pays] : std::vector<std::pair<int, bool>>{{28, false}, {29, true}, {45, true}}) {
    network->ready.insert(kRewardedUnit);
    int paid = 0;
    service->ShowRewarded(EventSource::SuperEvolution, [&] { ++paid; });
    network->Rewarded.OnAdDisplayedEvent.Raise(kRewardedUnit);
    clock->unixSeconds += seconds;
    network->Rewarded.OnAdHiddenEvent.Raise(kRewardedUnit);
    EXPECT_EQ(paid, pays ? 1 : 0) << seconds << " s on screen";
  }
}

// A click with no request behind it has no record and is dropped. With a request, the first of two
// clicks goes out; the callback may be empty.
TEST_F(ApplovinAdsServiceTest, OnlyTheFirstClickOfARequestIsBroadcast) {
  Clear();
  network->Rewarded.OnAdClickedEvent.Raise(kRewardedUnit);
  EXPECT_TRUE(Broadcasts().empty());

  network->ready.insert(kRewardedUnit);
  service->ShowRewarded(EventSource::Restart, {});
  Clear();
  network->Rewarded.OnAdClickedEvent.Raise(kRewardedUnit);
  network->Rewarded.OnAdClickedEvent.Raise(kRewardedUnit);
  EXPECT_EQ(Broadcasts(),
            (std::vector<Broadcast>{{EventSource::Restart, AdsShowType::RewardedVideo, AdsActionType::Clicked}}));
}

// A failed display ends the show: the record gets one Closed, the callbacks stay unpaid and the
// unit is loaded again. The second failure of the interstitial sends no further Closed but does
// load once more, hence two loads against one.
TEST_F(ApplovinAdsServiceTest, AnAnnouncedShowThatCannotBeDisplayedClosesWithoutReward) {
  network->ready = {kRewardedUnit, kInterstitialUnit};
  int paid = 0;
  service->ShowRewarded(EventSource::EatBigProp, [&] { ++paid; });
  service->ShowInterstitialAd(
      EventSource::TripleScore, [&] { ++paid; }, false);
  network->ready.clear();
  Clear();

  network->Rewarded.OnAdDisplayFailedEvent.Raise(kRewardedUnit, -23);
  network->Interstitial.OnAdDisplayFailedEvent.Raise(kInterstitialUnit, -23);
  network->Interstitial.OnAdDisplayFailedEvent.Raise(kInterstitialUnit, -23);  // closed once only

  EXPECT_EQ(Broadcasts(),
            (std::vector<Broadcast>{{EventSource::EatBigProp, AdsShowType::RewardedVideo, AdsActionType::Closed},
                                    {EventSource::TripleScore, AdsShowType::InterstitialAd, AdsActionType::Closed}}));
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(network->Count("LoadRewardedAd unit-r"), 1);
  EXPECT_EQ(network->Count("LoadInterstitial unit-i"), 2);
}

// Unlike a rewarded request, this one calls ShowInterstitial even when the unit is not ready, but
// it leaves no record behind. Once the unit is ready, the hidden event alone pays, with no reward
// notice or minimum time, and the daily play count stays at 0.
TEST_F(ApplovinAdsServiceTest, AnInterstitialPaysWhenItClosesAndOneThatIsNotReadyOnlyAnnouncesALoad) {
  Clear();
  int paid = 0;
  service->ShowInterstitialAd(
      EventSource::EatClearProp, [&] { ++paid; }, false);
  EXPECT_EQ(Broadcasts(), (std::vector<Broadcast>{{std::nullopt, AdsShowType::InterstitialAd, AdsActionType::Load}}));
  EXPECT_EQ(network->calls, std::vector<std::string>{"ShowInterstitial unit-i"});
  EXPECT_EQ(service->GetAdContext(AdsShowType::InterstitialAd), nullptr);

  network->ready.insert(kInterstitialUnit);
  int raised = 0;
  service->OnVideoStartShow.Add([&] { ++raised; });
  Clear();
  service->ShowInterstitialAd(
      EventSource::EatClearProp, [&] { ++paid; }, false);
  network->ready.clear();
  network->Interstitial.OnAdHiddenEvent.Raise(kInterstitialUnit);

  const auto i = AdsShowType::InterstitialAd;
  EXPECT_EQ(Broadcasts(), (std::vector<Broadcast>{{EventSource::EatClearProp, i, AdsActionType::Shown},
                                                  {EventSource::EatClearProp, i, AdsActionType::Rewarded},
                                                  {EventSource::EatClearProp, i, AdsActionType::Closed}}));
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(network->calls, (std::vector<std::string>{"ShowInterstitial unit-i", "LoadInterstitial unit-i"}));
  EXPECT_EQ(limit->storage().lastDayRewardedCount(), 0);
}

// Global because a plain function pointer cannot capture a local counter; the test sets it to 0
// first.
int g_plainPaid = 0;
void PlainPay() { ++g_plainPaid; }

TEST_F(ApplovinAdsServiceTest, PlainCallbackOverloadsSkipTheGates) {
  g_plainPaid = 0;
  // A cap of 0 is reached with no plays, so a request that asked the limit would be refused. The
  // show still runs and no RewardVideoOverMaxTime is dispatched.
  limit->numOfMaxDailyPlay = 0;
  network->ready.insert(kRewardedUnit);
  int raised = 0;
  service->OnVideoStartShow.Add([&] { ++raised; });
  Clear();

  service->ShowRewarded(EventSource::Gm, &PlainPay);
  network->Rewarded.OnAdReceivedRewardEvent.Raise(kRewardedUnit, AdNetworkReward{});
  network->Rewarded.OnAdHiddenEvent.Raise(kRewardedUnit);
  EXPECT_EQ(g_plainPaid, 1);
  EXPECT_EQ(raised, 1);
  const auto keys = recorder.Keys();
  EXPECT_EQ(std::count(keys.begin(), keys.end(), zub::EventKey(AdsEventType::RewardVideoOverMaxTime)), 0);

  // Not loaded: it loads and remembers to show; loaded: it shows at once and pays on close.
  service->ShowInterstitialAd(EventSource::Gm, &PlainPay);
  EXPECT_EQ(network->Count("ShowInterstitial unit-i"), 0);
  EXPECT_TRUE(service->interstitialAd()->showAfterLoaded);
  network->ready.insert(kInterstitialUnit);
  service->ShowInterstitialAd(EventSource::Gm, &PlainPay);
  EXPECT_EQ(network->Count("ShowInterstitial unit-i"), 1);
  network->Interstitial.OnAdHiddenEvent.Raise(kInterstitialUnit);
  EXPECT_EQ(g_plainPaid, 2);
}

// Two ways of not supporting an operation: the first three calls throw NotImplementedError, while
// the native and banner calls below return quietly and reach neither the network nor the
// dispatcher.
TEST_F(ApplovinAdsServiceTest, UnsupportedOperationsFailAsNotImplemented) {
  EXPECT_THROW(service->LoadAndShowSplash(), NotImplementedError);
  EXPECT_THROW(service->GetCheckRewardedStatusRawData(), NotImplementedError);
  EXPECT_THROW(service->IsNativeAdReady(), NotImplementedError);
  EXPECT_FALSE(service->IsVideoAdPlaying());
  Clear();
  service->ShowNativeAd(EventSource::Banner, {});
  service->CloseNativeAd();
  service->ShowBannerAd(engine::Rect{});
  EXPECT_TRUE(network->calls.empty());
  EXPECT_TRUE(Broadcasts().empty());
}

// Runs without the fixture, with no keys in the environment and no attribution bound. The service
// must still start, load and plan a retry.
TEST(ApplovinAdsServiceAlone, EmptyUnitIdsStillLoadAndRetryAndNothingIsReady) {
  auto network = std::make_shared<FakeAdNetwork>();
  auto service = std::make_shared<ApplovinAdsService>(network);
  std::vector<float> delays;
  // Keeps the delay and drops the task, so the planned retry does not run and the load count below
  // stays at 1.
  service->delayedTask = [&](std::function<void()>, float seconds) { delays.push_back(seconds); };
  zub::InjectionBinder injection;
  injection.Bind<zub::IEventDispatcher>().ToValue(std::make_shared<zub::EventDispatcher>());
  injection.Bind<IEnvironment>().ToValue(std::make_shared<MapEnvironment>());
  injection.Bind<AdsPlayLimitManager>().ToValue(std::make_shared<AdsPlayLimitManager>());
  injection.Bind<AdsServiceLike>().ToValue(std::shared_ptr<AdsServiceLike>(service));
  // A global switch, turned back on before the checks so that later tests log as usual.
  engine::Log::SetStderrEnabled(false);
  injection.GetInstance<AdsServiceLike>();
  network->OnSdkInitializedEvent.Raise(AdNetworkConfiguration{});  // no attribution bound: logged, not fatal
  network->Rewarded.OnAdLoadFailedEvent.Raise("", -5603);
  engine::Log::SetStderrEnabled(true);

  EXPECT_EQ(network->Count("LoadRewardedAd "), 1);
  EXPECT_EQ(delays, (std::vector<float>{2, 2}));  // the banner's show, then the retry
  EXPECT_FALSE(service->IsRewardedReady());
  EXPECT_EQ(service->rewardedAd()->state, ApplovinAdState::Error);
}

}  // namespace
