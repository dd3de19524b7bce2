/*
 * Follows game events from the dispatcher to the tracking services. The report manager turns an
 * event and its data into a track event id, the multi service hands the id to the attribution and
 * analytics services, and recorders in place of the SDKs keep what arrives. The fixture covers
 * this whole chain, including the marks that stop attribution from sending an id twice. The plain
 * tests after it take single pieces without the binder: the id mapping, the list of attributed ids
 * and the token lookup.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <utility>

#include "core/AppEventType.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/PropIdEnum.h"
#include "track/AdjustTrackService.h"
#include "track/AppTrackEventType.h"
#include "track/AppTrackReportManager.h"
#include "track/MultiTrackService.h"
#include "track/TdTrackService.h"
#include "track/TrackTestSupport.h"
#include "zub/EventDispatcher.h"
#include "zub/InjectionBinder.h"

namespace {

using commons::AdjustTrackService;
using commons::MultiTrackService;
using commons::TdTrackService;

// The configuration's wiring: both services behind the multi service, the report manager
// listening.
class TrackServicesTest : public ::testing::Test {
 protected:
  // The dispatcher and the recorders are bound first because the services made further down are
  // given them. The preference store is reset here and after the test, since the marks for ids
  // already tracked are kept in preferences.
  void SetUp() override {
    engine::PlayerPrefs::SetStore(nullptr);
    injection.Bind<zub::IEventDispatcher>().ToValue(dispatcher);
    injection.Bind<AttributionSdk>().ToValue(attribution);
    injection.Bind<AnalyticsSdk>().ToValue(analytics);
    // Interface and class share one binding and so one instance: tokens added through the registry
    // are the ones the service in the multi list looks up.
    injection.Bind<commons::IAdjustTrackEventDefRegistry, AdjustTrackService>().ToSingleton<AdjustTrackService>();
    injection.Bind<TdTrackService>().ToSingleton<TdTrackService>();
    injection.Bind<commons::ITrackService, MultiTrackService>().ToSingleton<MultiTrackService>();
    multi = injection.GetInstance<MultiTrackService>();
    multi->services = std::vector<std::shared_ptr<commons::ITrackService>>{injection.GetInstance<AdjustTrackService>(),
                                                                           injection.GetInstance<TdTrackService>()};
    injection.Bind<AppTrackReportManager>().ToSingleton<AppTrackReportManager>();
    // Asked for only to have it made: a singleton that nobody requests would never listen to the
    // dispatcher.
    injection.GetInstance<AppTrackReportManager>();
    auto registry = injection.GetInstance<commons::IAdjustTrackEventDefRegistry>();
    registry->AddEventDefAndroidIos("revive", "rev0an", "rev0io");
    registry->AddEventDefAndroidIos("mission_1_loss", "", "");  // configured empty: no token
  }
  void TearDown() override { engine::PlayerPrefs::SetStore(nullptr); }

  LogRecorder log{true};
  std::shared_ptr<zub::EventDispatcher> dispatcher = std::make_shared<zub::EventDispatcher>();
  std::shared_ptr<RecordingAttribution> attribution = std::make_shared<RecordingAttribution>();
  std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
  std::shared_ptr<MultiTrackService> multi;
  zub::InjectionBinder injection;
};

// Attribution takes an id once and stores a mark of 1 under its name; the second revive finds the
// mark, is logged and goes no further there. Analytics keeps no such limit and gets both.
TEST_F(TrackServicesTest, TheFirstReviveReachesBothServicesAndTheNextOnlyAnalytics) {
  dispatcher->Dispatch(AppEventType::GameReview);
  dispatcher->Dispatch(AppEventType::GameReview);

  // The desktop looks tokens up as Android does.
  EXPECT_EQ(attribution->calls, std::vector<std::string>{"revive rev0an"});
  EXPECT_EQ(analytics->calls, (std::vector<std::string>{"revive", "revive"}));
  EXPECT_EQ(log.Count("[AdjustTrackService] eventId has already tracked."), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Commons.AdjustTrackService_TrackedEvent_revive"), 1);
  // The token itself must stay out of the log, also on the path where the event is turned down.
  for (const auto& line : log.Lines()) EXPECT_EQ(line.find("rev0an"), std::string::npos) << line;
}

// An empty token counts as not found, so nothing is sent, yet the id is marked as tracked all the
// same. The analytics service sends the event and leaves no mark of its own.
TEST_F(TrackServicesTest, AMissionOneLossNeverReachesAttributionButIsMarked) {
  dispatcher->Dispatch(AppEventType::MissionEnd, std::pair<int32_t, bool>{1, false});

  EXPECT_TRUE(attribution->calls.empty());
  EXPECT_EQ(analytics->calls, std::vector<std::string>{"mission_1_loss"});
  EXPECT_TRUE(log.Has("[AdjustTrackService] eventToken not found eventId:mission_1_loss"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Commons.AdjustTrackService_TrackedEvent_mission_1_loss"), 1);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("Commons.TdTrackService_TrackedEvent_mission_1_loss"));
}

// The list of services is optional, and taking it away must turn tracking into a quiet no-op, not
// an exception inside the dispatch.
TEST_F(TrackServicesTest, WithoutServicesTrackingDoesNothing) {
  multi->services.reset();
  EXPECT_NO_THROW(dispatcher->Dispatch(AppEventType::GameReview));
  EXPECT_TRUE(attribution->calls.empty());
  EXPECT_TRUE(analytics->calls.empty());
}

// The first event carries a bare level where a pair of level and result is expected, the second
// carries no data. Both are logged and dropped, and nothing is thrown to the dispatcher.
TEST_F(TrackServicesTest, AnEventOfTheWrongShapeIsLoggedAsAnErrorAndNotTracked) {
  dispatcher->Dispatch(AppEventType::MissionEnd, int32_t{1});
  dispatcher->Dispatch(AppEventType::MissionStart);
  EXPECT_TRUE(analytics->calls.empty());
  EXPECT_TRUE(log.Has("[AppTrackReportManager] MissionEnd carries no [mission level, won] pair; not tracked"));
  EXPECT_TRUE(log.Has("[AppTrackReportManager] MissionStart carries no mission level; not tracked"));
}

// Empty `data` stands for an event dispatched without a payload.
struct IdCase {
  zub::EventKey key;
  std::any data;
  std::string id;
};

// The two fields are filled by hand in place of injection, and before `Initialize`, after which
// the manager listens. A prop may come as the enum or as a plain `int32_t`. A pair of 1 and 7
// becomes `mission_1_level_7`, and the flag in a mission end picks `win` or `loss`.
TEST(AppTrackReportManagerTest, EachMilestoneBecomesItsTrackEventId) {
  auto dispatcher = std::make_shared<zub::EventDispatcher>();
  auto track = std::make_shared<RecordingTrackService>();
  AppTrackReportManager manager;
  manager.contextDispatcher = dispatcher;
  manager.trackService = track;
  manager.Initialize();
  const std::vector<IdCase> cases = {
      {AppEventType::SlotRewarded, {}, "slot_rewarded"},
      {AppEventType::PropReceived, PropIdEnum::LevelUpProp, "prop_3_received"},
      {AppEventType::PropReceived, int32_t{4}, "prop_4_received"},
      {AppEventType::MissionStart, int32_t{3}, "mission_3_start"},
      {AppEventType::MissionEnd, std::pair<int32_t, bool>{2, true}, "mission_2_win"},
      {AppEventType::MissionEnd, std::pair<int32_t, bool>{1, false}, "mission_1_loss"},
      {AppEventType::MissionPlayerLevelUp, std::pair<int32_t, int32_t>{1, 7}, "mission_1_level_7"},
      {AppEventType::GameReview, {}, "revive"},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so the comparison also shows that one event gives exactly one id.
    track->ids.clear();
    dispatcher->Dispatch(c.key, c.data);
    EXPECT_EQ(track->ids, std::vector<std::string>{c.id});
  }
}

// The first eight ids are followed by nine for levels, at indexes 8 to 16. They run from level 2
// to level 15, which is fourteen levels, so some in between have no id.
TEST(AppTrackEventTypeTest, SeventeenIdsHaveAttributionTokensInRegistrationOrder) {
  const auto& ids = AppTrackEventType::AttributedEventIds();
  ASSERT_EQ(ids.size(), 17u);
  EXPECT_EQ(std::vector<std::string>(ids.begin(), ids.begin() + 8),
            (std::vector<std::string>{"slot_rewarded", "prop_1_received", "prop_2_received", "prop_3_received",
                                      "prop_4_received", "revive", "mission_1_win", "mission_1_start"}));
  EXPECT_EQ(ids[8], "mission_1_level_2");
  EXPECT_EQ(ids.back(), "mission_1_level_15");
}

// The desktop looks tokens up as Android. For `a` the iPhone token is passed over and the general
// one is used; for `b` the Android token wins although the general one was added later; `c` has
// just an iPhone token, so there is no result.
TEST(AdjustTrackServiceTest, ThePlatformsOwnTokenComesFirstThenOneForEveryPlatform) {
  AdjustTrackService service;
  service.AddEventDef("a", "every1");
  service.AddEventDef("a", engine::RuntimePlatform::IPhone, "iphone");
  service.AddEventDefAndroidIos("b", "andrb", "iosb");
  service.AddEventDef("b", "everyb");
  service.AddEventDef("c", engine::RuntimePlatform::IPhone, "iosc");
  EXPECT_EQ(service.GetEventToken("a"), "every1");
  EXPECT_EQ(service.GetEventToken("b"), "andrb");
  EXPECT_EQ(service.GetEventToken("c"), std::nullopt);
  EXPECT_EQ(service.GetEventToken("A"), std::nullopt);  // ids are case-sensitive
}

}  // namespace
