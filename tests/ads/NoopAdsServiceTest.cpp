/*
 * Checks the ads service that shows no ads and lets the game go on at once. The fixture obtains
 * the service through the injection binder, as the program does, and a recorder on the shared
 * dispatcher collects whatever is broadcast. The tests then call the service through its interface
 * and expect callbacks to have run by the time a call returns, with the recorder still empty.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ads/AdsServiceLike.h"
#include "ads/AdsTestSupport.h"
#include "ads/NoopAdsService.h"
#include "zub/EventDispatcher.h"
#include "zub/InjectionBinder.h"

namespace {

class NoopAdsServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Bound before GetInstance is called below, because the service receives its dispatcher while
    // it is being injected.
    injection.Bind<zub::IEventDispatcher>().ToValue(dispatcher);
    // Bound under the interface, as start-up binds it, so injection goes through it.
    injection.Bind<AdsServiceLike>().ToValue(std::shared_ptr<AdsServiceLike>(std::make_shared<NoopAdsService>()));
    service = injection.GetInstance<AdsServiceLike>();
  }

  std::shared_ptr<zub::EventDispatcher> dispatcher = std::make_shared<zub::EventDispatcher>();
  // Has to stay below the dispatcher: members are initialised in the order of declaration, and
  // this one dereferences it.
  DispatchRecorder recorder{*dispatcher};
  zub::InjectionBinder injection;
  std::shared_ptr<AdsServiceLike> service;
};

TEST_F(NoopAdsServiceTest, RequestsRunTheirCallbackBeforeReturningAndBroadcastNothing) {
  std::vector<int> calls;
  // The list is compared after each single call, so a callback that ran late or twice would show
  // up at the very next check.
  service->ShowRewarded(EventSource::Restart, [&] { calls.push_back(1); });
  EXPECT_EQ(calls, std::vector<int>{1});
  service->ShowInterstitialAd(
      EventSource::TripleScore, [&] { calls.push_back(2); }, false);
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  service->ShowRewarded(EventSource::SuperEvolution, [&] { calls.push_back(3); });
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));

  service->ShowNativeAd(EventSource::Banner, engine::Rect{0, 0, 10, 10});
  service->CloseNativeAd();
  service->ShowBannerAd(engine::Rect{0, 0, 10, 10});
  service->LoadAndShowSplash();

  EXPECT_TRUE(recorder.records.empty());
}

TEST_F(NoopAdsServiceTest, MissingCallbacksAndSourcesAreAllowed) {
  // Neither a source nor a callback is given, so the service must not call the empty callback.
  EXPECT_NO_THROW(service->ShowRewarded(std::nullopt, {}));
  EXPECT_NO_THROW(service->ShowInterstitialAd(std::nullopt, {}, true));
  EXPECT_TRUE(recorder.records.empty());
}

TEST_F(NoopAdsServiceTest, ReportsEverythingReadyAndNothingPlaying) {
  EXPECT_TRUE(service->IsRewardedReady());
  EXPECT_TRUE(service->IsInterstitialReady());
  EXPECT_TRUE(service->IsNativeAdReady());
  EXPECT_FALSE(service->IsVideoAdPlaying());
  EXPECT_EQ(service->GetCheckRewardedStatusRawData(), "[MockRawData]");
}

TEST_F(NoopAdsServiceTest, InjectionThroughTheInterfaceReachesTheEventSupport) {
  // The event support is not reached through the interface's own type, hence the cast; the
  // assertion stops the test before a null result is dereferenced.
  auto* support = dynamic_cast<AdsEventSupport*>(service.get());
  ASSERT_NE(support, nullptr);
  EXPECT_EQ(support->EventDispatcher, dispatcher);
}

}  // namespace
