/*
 * Runs the SDK command in a real context and watches what it does with ad events: reports to
 * analytics, pauses and resumes of the game, the scoring guide's count and the rewarded ad count.
 * The set-up binds the services, dispatches the initialize event that starts the command, and from
 * then on records the two pause keys. The tests send ad events through the context dispatcher and
 * compare the recorded calls, keys, log lines and stored preferences. Calls made at start-up are
 * already in the analytics recorder, so tests that compare the whole list clear it first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdsEvent.h"
#include "ads/AdsEventType.h"
#include "ads/AdsTestSupport.h"
#include "core/AppEventType.h"
#include "engine/platform/Device.h"
#include "engine/platform/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "player/ScoringGuideManager.h"
#include "support/TempFolder.h"
#include "track/AppleSdkManager.h"
#include "track/SdkCommand.h"
#include "track/SdkManager.h"
#include "track/TalkingDataSdk.h"
#include "track/TrackTestSupport.h"
#include "zub/Context.h"

namespace {

constexpr const char* kTalkingDataKey = "tdk3y-s3cret";

// The SDK area as start-up wires it, with recording services and its own data folder.
class SdkCommandTest : public ::testing::Test {
 protected:
  // The order matters: the preference store, data folder and cached device id are reset before
  // anything reads them, and the services are bound before the dispatch that makes the command
  // need them. The observer is set last, so pauses dispatched during start-up would not be in
  // `keys`.
  void SetUp() override {
    engine::PlayerPrefs::SetStore(nullptr);
    engine::Paths::SetDataDir(folder.Path());
    engine::Device::ResetDeviceIdCache();
    auto environment = std::make_shared<MapEnvironment>();
    // The required number of 50 is higher than the count of ads sent in any test here.
    environment->values = {{SdkManager::kTalkingDataAppKeyKey, kTalkingDataKey},
                           {SdkManager::kTalkingDataChannelKey, "lumoa"},
                           {ScoringGuideManager::kRequireNumberProperty, "50"}};
    auto& in = context->GetInjectionBinder();
    in.Bind<IEnvironment>().ToValue(environment);
    in.Bind<AnalyticsSdk>().ToValue(analytics);
    in.Bind<AppleSdkManager>().ToSingleton<AppleSdkManager>();
    in.Bind<SdkManager>().ToSingleton<SdkManager>();
    in.Bind<ScoringGuideManager>().ToSingleton<ScoringGuideManager>();
    context->GetCommandBinder().Bind(AppEventType::InitializeCommand).To<SdkCommand>();
    dispatcher().Dispatch(AppEventType::InitializeCommand);
    dispatcher().SetDispatchObserver([this](const zub::EventKey& key, const std::any&) {
      if (key == zub::EventKey(AppEventType::GamePause)) keys.push_back("GamePause");
      if (key == zub::EventKey(AppEventType::GamePauseOver)) keys.push_back("GamePauseOver");
    });
  }
  // Runs while the context is still alive, unless the test ended it; the members are destroyed
  // afterwards.
  void TearDown() override {
    engine::Paths::SetDataDir({});
    engine::Device::ResetDeviceIdCache();
    engine::PlayerPrefs::SetStore(nullptr);
  }

  zub::EventDispatcher& dispatcher() { return *context->GetContextDispatcher(); }
  // An empty source stands for an ad event that belongs to no place in the game.
  void Ad(std::optional<EventSource> source, AdsShowType type, AdsActionType action) {
    dispatcher().Dispatch(AdsEventType::AdsCommonEvent, AdsEvent(source, type, action));
  }
  template <class T>
  std::shared_ptr<T> Service() {
    return context->GetInjectionBinder().GetInstance<T>();
  }

  TempFolder folder;
  LogRecorder log{true};
  std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
  // Declared after the log and the analytics recorder, so it is destroyed before them and the stop
  // made at its end still reaches both.
  std::unique_ptr<zub::Context> context = zub::Context::Create<zub::Context>(zub::ContextStartupFlags::ManualLaunch);
  std::vector<std::string> keys;
};

// The first two calls were made during the set-up. Exception reporting is switched on before the
// start, and the login waits for the start screen to open. The app key goes to the SDK but may not
// show up in any log line.
TEST_F(SdkCommandTest, AnalyticsStartsWithItsChannelAndTheLoginFollowsTheStartScreen) {
  ASSERT_GE(analytics->calls.size(), 2u);
  EXPECT_EQ(analytics->calls[0], "exceptions on");
  EXPECT_EQ(analytics->calls[1], std::string("start ") + kTalkingDataKey + " lumoa");
  for (const auto& line : log.Lines()) EXPECT_EQ(line.find(kTalkingDataKey), std::string::npos) << line;

  analytics->calls.clear();
  dispatcher().Dispatch(AppEventType::StartViewOpen);
  EXPECT_EQ(analytics->calls,
            std::vector<std::string>{"login " + engine::Device::DeviceUniqueIdentifier() + " anonymous user"});
  EXPECT_TRUE(log.Has("[Sdk] ReportLogin"));
}

TEST_F(SdkCommandTest, TheFirstActiveTimeIsWrittenOnceAndKept) {
  const std::string first = engine::PlayerPrefs::GetString(SdkManager::kFirstActiveTimeKey);
  ASSERT_TRUE(SdkManager::ParseDateTime(first).has_value()) << first;
  // Overwrites the time the set-up stored with one that can't be the current time, so a second
  // initialization that wrote again would be noticed.
  engine::PlayerPrefs::SetString(SdkManager::kFirstActiveTimeKey, "2020-01-02 03:04:05");
  // Made outside the binder, so nothing is injected; `Initialize` has to manage with the
  // preferences alone and parse the stored text into its fields.
  SdkManager again;
  again.Initialize();
  EXPECT_EQ(engine::PlayerPrefs::GetString(SdkManager::kFirstActiveTimeKey), "2020-01-02 03:04:05");
  ASSERT_TRUE(again.avatar_first_active_time.has_value());
  EXPECT_EQ(again.avatar_first_active_time->year, 2020);
  EXPECT_EQ(again.avatar_first_active_time->second, 5);
}

// Three events for one interstitial give exactly one pause and one resume. The four sources in the
// loop dispatch neither, though each of their videos is shown and closed.
TEST_F(SdkCommandTest, AnInterstitialForTheScoreButtonPausesAndResumesTheGameButARevivePausesNothing) {
  Ad(EventSource::TripleScore, AdsShowType::InterstitialAd, AdsActionType::Shown);
  Ad(EventSource::TripleScore, AdsShowType::InterstitialAd, AdsActionType::Rewarded);
  Ad(EventSource::TripleScore, AdsShowType::InterstitialAd, AdsActionType::Closed);
  EXPECT_EQ(keys, (std::vector<std::string>{"GamePause", "GamePauseOver"}));
  EXPECT_TRUE(log.Has("[SdkCommand] OnAdsCommandEvent 播放广告，暂停游戏 eventSources：TripleScore"));
  EXPECT_TRUE(log.Has("[SdkCommand] OnAdsCommandEvent 广告播放完毕，继续游戏 eventSources：TripleScore"));

  keys.clear();
  for (EventSource source :
       {EventSource::Restart, EventSource::SuperEvolution, EventSource::GamePause, EventSource::ReturnMainMenu}) {
    Ad(source, AdsShowType::RewardedVideo, AdsActionType::Shown);
    Ad(source, AdsShowType::RewardedVideo, AdsActionType::Closed);
  }
  EXPECT_TRUE(keys.empty());
}

// The event name joins the ad type and the action, and the label joins the source and the action,
// with Shown shortened to SHOW; the parameter keeps the full word. Repeated shows are not merged:
// three events give three reports and a count of 3, but two pauses, since Restart doesn't pause.
TEST_F(SdkCommandTest, EveryShownIsReportedAndCountedAndEachPausesAPausingSource) {
  analytics->calls.clear();
  // The network provider announces a rewarded show twice: at the request and on display.
  Ad(EventSource::EatLevelUpProp, AdsShowType::RewardedVideo, AdsActionType::Shown);
  Ad(EventSource::EatLevelUpProp, AdsShowType::RewardedVideo, AdsActionType::Shown);
  Ad(EventSource::Restart, AdsShowType::RewardedVideo, AdsActionType::Shown);
  EXPECT_EQ(analytics->calls, (std::vector<std::string>{"ADEVENT_REWARD_SHOW EatLevelUpProp_SHOW {adEVENT: Shown}",
                                                        "ADEVENT_REWARD_SHOW EatLevelUpProp_SHOW {adEVENT: Shown}",
                                                        "ADEVENT_REWARD_SHOW Restart_SHOW {adEVENT: Shown}"}));
  EXPECT_EQ(Service<ScoringGuideManager>()->currentNumber(), 3);
  EXPECT_EQ(keys, (std::vector<std::string>{"GamePause", "GamePause"}));

  // Of these five events two are reported. Clicked, Loaded and Closed leave no call, while
  // Rewarded and Load do; Load and Loaded are different actions.
  analytics->calls.clear();
  Ad(EventSource::Restart, AdsShowType::RewardedVideo, AdsActionType::Clicked);
  Ad(EventSource::Restart, AdsShowType::RewardedVideo, AdsActionType::Loaded);
  Ad(EventSource::Restart, AdsShowType::RewardedVideo, AdsActionType::Closed);
  Ad(EventSource::TripleScore, AdsShowType::InterstitialAd, AdsActionType::Rewarded);
  Ad(EventSource::Banner, AdsShowType::BannerAd, AdsActionType::Load);
  EXPECT_EQ(analytics->calls, (std::vector<std::string>{"ADEVENT_INT_Rewarded TripleScore_Rewarded {adEVENT: Rewarded}",
                                                        "ADEVENT_BANNER_Load Banner_Load {adEVENT: Load}"}));
}

// With no source the label keeps its underscore and starts with it, `_Load`. The event is still
// reported, and the missing source is logged instead of stopping the command.
TEST_F(SdkCommandTest, TheLoadOfAVideoThatWasNotReadyIsReportedWithoutSourceAndPausesNothing) {
  analytics->calls.clear();
  Ad(std::nullopt, AdsShowType::RewardedVideo, AdsActionType::Load);
  EXPECT_EQ(analytics->calls, std::vector<std::string>{"ADEVENT_REWARD_Load _Load {adEVENT: Load}"});
  EXPECT_TRUE(log.HasPrefix("[SdkCommand] OnAdsCommandEvent AD Exception，not find adsEvent："));
  EXPECT_TRUE(keys.empty());
}

TEST_F(SdkCommandTest, TheTenthRewardedAdRunsTheStoreLinkStepOnceForTheInstallation) {
  // Nine videos and one interstitial leave the count at 9, because a rewarded interstitial is not
  // counted. The next video makes it 10, which meets the requirement, sets the state to 1 and
  // opens the link; the eleventh is counted but finds the state already set.
  for (int i = 0; i < 9; ++i) Ad(EventSource::Restart, AdsShowType::RewardedVideo, AdsActionType::Rewarded);
  Ad(EventSource::Restart, AdsShowType::InterstitialAd, AdsActionType::Rewarded);  // not a video
  auto& storage = Service<AppleSdkManager>()->localStorage();
  EXPECT_EQ(storage.rewardedAdsNum(), 9);
  EXPECT_EQ(storage.openAppStoreLinkState(), 0);

  Ad(EventSource::Restart, AdsShowType::RewardedVideo, AdsActionType::Rewarded);
  EXPECT_EQ(storage.openAppStoreLinkState(), 1);
  EXPECT_TRUE(log.Has("[AppleSdk] OpenLink 10 / 10, state:1, openLink:True"));
  Ad(EventSource::Restart, AdsShowType::RewardedVideo, AdsActionType::Rewarded);
  EXPECT_TRUE(log.Has("[AppleSdk] OpenLink 11 / 10, state:1, openLink:False"));
  EXPECT_EQ(log.Count("[Sdk] OpenAppleStoreLink."), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("AppleSdkLocalStorage.RewardedAdsNumKey"), 11);
  // Twelve is 9 + 1 + 1 + 1: the interstitial also reaches the handler, even though it adds
  // nothing to the count.
  EXPECT_EQ(log.Count("[AppleSdkManager] OnAdsEvent start requireCount:10"), 12);
}

// Ending the context is what triggers the stop. After the reset `context` is null, so neither
// `dispatcher()` nor `Service()` may be used in the rest of the test.
TEST_F(SdkCommandTest, DestroyStopsTheAnalyticsOnceWhenTheContextEnds) {
  analytics->calls.clear();
  context.reset();
  EXPECT_EQ(analytics->calls, std::vector<std::string>{"stop"});
  EXPECT_EQ(log.Count("[TalkingDataSdk] onDestroy"), 1);
}

}  // namespace
