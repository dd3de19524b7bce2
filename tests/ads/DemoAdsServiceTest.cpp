/*
 * Drives the demo ad service on a stepped engine clock, with and without its on-screen panel, to
 * pin down its timing. An ad finishes and pays about a second after it starts, Closed is broadcast
 * before Rewarded, and rewarded videos are refused when they come too soon. Tests move time with
 * RunUntil and read the broadcasts through Heard, which empties the record, so each check sees
 * only what came after the previous one. The service is resolved through the binder first, and a
 * test that wants the panel builds it before showing an ad.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsEvent.h"
#include "ads/AdsPlayLimitManager.h"
#include "ads/AdsTestSupport.h"
#include "ads/DemoAdsService.h"
#include "ads/DemoAdsView.h"
#include "ads/NotImplementedError.h"
#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "i18n/I18nedText.h"
#include "support/LogRecorder.h"
#include "zub/EventDispatcher.h"
#include "zub/InjectionBinder.h"

namespace {

class DemoAdsServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The store is static and outlives the fixture, so it is reset both here and in TearDown to
    // keep one test's setting from reaching the next.
    engine::PlayerPrefs::SetStore(nullptr);
    injection.Bind<zub::IEventDispatcher>().ToValue(dispatcher);
    injection.Bind<IEnvironment>().ToValue(std::make_shared<MapEnvironment>());
    injection.Bind<AdsPlayLimitManager>().ToValue(std::make_shared<AdsPlayLimitManager>(clock));
    injection.Bind<AdsServiceLike>().ToValue(std::shared_ptr<AdsServiceLike>(service));
    injection.GetInstance<AdsServiceLike>();
  }
  void TearDown() override { engine::PlayerPrefs::SetStore(nullptr); }

  DemoAdsView* BuildPanel() {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    return DemoAdsView::Build(canvas->transform());
  }
  // The target is an absolute time, not a duration, and one already reached does nothing. The
  // small tolerance keeps float rounding from adding a step; a target between ticks is overshot,
  // so 11.05 ends near 11.1.
  void RunUntil(float time) {
    while (engine::Time::time() + 1e-4f < time) engine.Step(0.1f);
  }
  // What went out, as "Shown" or "RewardVideoNotReady", in order.
  std::vector<std::string> Heard() {
    std::vector<std::string> out;
    for (const auto& record : recorder.records) {
      if (record.key == zub::EventKey(AdsEventType::AdsCommonEvent)) {
        // The reference form of any_cast throws on a wrong type, so a common event with another
        // payload fails the test instead of being skipped.
        const auto& event = std::any_cast<const AdsEvent&>(record.data);
        out.push_back(std::string(zub::EnumUtils::GetName(event.ActionType)) + " " +
                      zub::EnumUtils::GetName(event.ShowType));
      } else if (record.key == zub::EventKey(AdsEventType::RewardVideoNotReady)) {
        out.push_back("RewardVideoNotReady");
      } else {
        // Unexpected keys are kept as a word of their own, so a stray broadcast breaks the
        // comparison rather than vanishing.
        out.push_back("other");
      }
    }
    recorder.records.clear();
    return out;
  }

  // Declared first so that it exists before the service and is destroyed after the other members.
  engine::Engine engine;
  std::shared_ptr<FakeLocalClock> clock = std::make_shared<FakeLocalClock>();
  std::shared_ptr<DemoAdsService> service = std::make_shared<DemoAdsService>();
  std::shared_ptr<zub::EventDispatcher> dispatcher = std::make_shared<zub::EventDispatcher>();
  DispatchRecorder recorder{*dispatcher};
  zub::InjectionBinder injection;
  LogRecorder log{true};
};

TEST_F(DemoAdsServiceTest, RewardedVideosAreSpacedEightSecondsFromTheLastOneFinished) {
  int paid = 0;
  RunUntil(2);
  service->ShowRewarded(EventSource::Restart, [&] { ++paid; });  // the first seconds of a run
  EXPECT_EQ(Heard(), std::vector<std::string>{"RewardVideoNotReady"});

  RunUntil(10);
  service->ShowRewarded(EventSource::Restart, [&] { ++paid; });
  EXPECT_EQ(Heard(), std::vector<std::string>{"Shown RewardedVideo"});
  // The ad started at 10 ends near 11; the extra half step makes sure the tick that finishes it
  // has run, whatever the rounding.
  RunUntil(11.05f);
  EXPECT_EQ(paid, 1);
  // The game resumes (Closed) before the reward is counted (Rewarded).
  EXPECT_EQ(Heard(), (std::vector<std::string>{"Closed RewardedVideo", "Rewarded RewardedVideo"}));

  RunUntil(15);  // 5 s after the first request, 4 s after it finished
  service->ShowRewarded(EventSource::Restart, [&] { ++paid; });
  EXPECT_EQ(Heard(), std::vector<std::string>{"RewardVideoNotReady"});

  // The refusal at 15 must not restart the wait, or only about 5 s would have passed by now.
  RunUntil(20.2f);  // 9 s after it finished
  service->ShowRewarded(EventSource::Restart, [&] { ++paid; });
  RunUntil(21.3f);
  EXPECT_EQ(paid, 2);
  EXPECT_EQ(Heard(),
            (std::vector<std::string>{"Shown RewardedVideo", "Closed RewardedVideo", "Rewarded RewardedVideo"}));
}

TEST_F(DemoAdsServiceTest, ThePanelShowsItsCountdownAndHidesAfterAboutTwoSeconds) {
  DemoAdsView* panel = BuildPanel();
  EXPECT_FALSE(panel->rewardedView().IsShown());
  EXPECT_FALSE(panel->nativeAdView().IsShown());
  EXPECT_FALSE(panel->bannerAdView().IsShown());

  int paid = 0;
  // Interstitials are not held to the rewarded spacing: this one is accepted right at the start,
  // while a rewarded request at 2 s is refused in the test above.
  service->ShowInterstitialAd(
      EventSource::TripleScore, [&] { ++paid; }, false);
  EXPECT_TRUE(panel->rewardedView().IsShown());
  EXPECT_EQ(panel->VideoText->gameObject().GetComponent<I18nedText>()->MessageCode, "ad.interstitial");
  EXPECT_EQ(panel->CountDownText->text(), "1");
  RunUntil(1.05f);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(panel->CountDownText->text(), "0");
  // The reward is paid when the countdown reaches 0, but the panel stays up for about another
  // second, so paying does not depend on hiding.
  EXPECT_TRUE(panel->rewardedView().IsShown());
  RunUntil(2.1f);
  EXPECT_FALSE(panel->rewardedView().IsShown());
  EXPECT_EQ(Heard(),
            (std::vector<std::string>{"Shown InterstitialAd", "Closed InterstitialAd", "Rewarded InterstitialAd"}));
}

TEST_F(DemoAdsServiceTest, TheNativePanelGoesWhereTheRectangleSaysFromTheTopLeft) {
  DemoAdsView* panel = BuildPanel();
  service->ShowNativeAd(EventSource::MissionFailNative, engine::Rect{20, 40, 300, 200});
  ASSERT_TRUE(panel->nativeAdView().IsShown());
  auto* rect = panel->nativeAdView().area()->GetComponent<engine::RectTransform>();
  // Anchor (0, 1) is the parent's top-left corner and y points up, so a rectangle 40 down from the
  // top becomes y = -40. The size of 300 by 200 carries over unchanged.
  EXPECT_EQ(rect->anchorMin(), (engine::Vector2{0, 1}));
  EXPECT_EQ(rect->anchoredPosition(), (engine::Vector2{20, -40}));
  EXPECT_EQ(rect->sizeDelta(), (engine::Vector2{300, 200}));
  EXPECT_TRUE(std::ranges::any_of(log.Lines(), [](const std::string& line) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test; the rectangle printed after it is left unchecked.
    return line.rfind("[Demo.NAD] Developer show native.... androidRect:", 0) == 0;
  }));
  service->CloseNativeAd();
  EXPECT_FALSE(panel->nativeAdView().IsShown());
  // Neither showing nor closing a native ad is broadcast.
  EXPECT_TRUE(Heard().empty());
}

TEST_F(DemoAdsServiceTest, WithoutAPanelShowsStillCompleteAndSplashesAreNotSupported) {
  int paid = 0;
  // Late enough for the wait at the start of a run to be over. With no panel built, the ad has to
  // finish from the engine's steps alone.
  RunUntil(9);
  service->ShowRewarded(EventSource::EatLevelUpProp, [&] { ++paid; });
  RunUntil(10.1f);
  EXPECT_EQ(paid, 1);
  EXPECT_THROW(service->LoadAndShowSplash(), NotImplementedError);
  EXPECT_THROW(service->GetCheckRewardedStatusRawData(), NotImplementedError);
  EXPECT_TRUE(service->IsRewardedReady() && service->IsInterstitialReady() && service->IsNativeAdReady());
}

}  // namespace
