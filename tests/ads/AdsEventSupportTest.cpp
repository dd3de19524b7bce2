/*
 * Checks the bookkeeping that AdsEventSupport does for ad notifications, with NoopAdsService as
 * the concrete class. AddAdContext() stores a record for a show type; a later notification for
 * that type finds the record, updates it and may dispatch an AdsEvent, which the recorder on the
 * dispatcher captures. Without a record a notification has no effect.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "ads/AdsEvent.h"
#include "ads/AdsEventSupport.h"
#include "ads/AdsTestSupport.h"
#include "ads/NoopAdsService.h"
#include "zub/EventDispatcher.h"

namespace {

class AdsEventSupportTest : public ::testing::Test {
 protected:
  // Sets the dispatcher by hand, since nothing is injected here; publishing without one throws, as
  // the last test shows.
  void SetUp() override { support.EventDispatcher = dispatcher; }

  // A wrong key or payload type fails the test here; a payload of the wrong type is also left out
  // of the result.
  std::vector<AdsActionType> Actions() const {
    std::vector<AdsActionType> actions;
    for (const auto& record : recorder.records) {
      EXPECT_TRUE(record.key == zub::EventKey(AdsEventType::AdsCommonEvent));
      const auto* event = std::any_cast<AdsEvent>(&record.data);
      EXPECT_NE(event, nullptr);
      if (event) actions.push_back(event->ActionType);
    }
    return actions;
  }

  std::shared_ptr<zub::EventDispatcher> dispatcher = std::make_shared<zub::EventDispatcher>();
  DispatchRecorder recorder{*dispatcher};
  NoopAdsService support;
};

TEST_F(AdsEventSupportTest, EachNotificationBroadcastsOnlyOnItsFirstOccurrenceAndCounts) {
  int rewards = 0;
  support.AddAdContext(EventSource::Restart, AdsShowType::RewardedVideo, [&] { ++rewards; });

  using Notify = void (AdsEventSupport::*)(AdsShowType);
  // Member pointers let one loop run the same check on three notifications. Each is sent twice and
  // may dispatch once, yet the counters end at 2.
  const std::vector<std::pair<Notify, AdsActionType>> cases = {
      {&AdsEventSupport::OnAdReward, AdsActionType::Rewarded},
      {&AdsEventSupport::OnAdClicked, AdsActionType::Clicked},
      {&AdsEventSupport::OnAdClosed, AdsActionType::Closed},
  };
  for (const auto& [notify, action] : cases) {
    recorder.records.clear();
    (support.*notify)(AdsShowType::RewardedVideo);
    (support.*notify)(AdsShowType::RewardedVideo);
    EXPECT_EQ(Actions(), std::vector<AdsActionType>{action});
  }

  const AdContext* context = support.GetAdContext(AdsShowType::RewardedVideo);
  ASSERT_NE(context, nullptr);
  // The callback follows the broadcast and not the counter: one run for two reward notifications.
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(context->RewardTimes, 2);
  EXPECT_EQ(context->ClickTimes, 2);
  EXPECT_EQ(context->CloseTimes, 2);
}

// Shown differs from the other notifications: two calls give two broadcasts, and a record added
// without a source gives none.
TEST_F(AdsEventSupportTest, ShownNeedsASourceAndIsNotCounted) {
  support.AddAdContext(std::nullopt, AdsShowType::InterstitialAd, {});
  support.AddAdContext(EventSource::GamePause, AdsShowType::RewardedVideo, {});

  support.OnAdShown(AdsShowType::InterstitialAd);
  EXPECT_TRUE(recorder.records.empty());

  support.OnAdShown(AdsShowType::RewardedVideo);
  support.OnAdShown(AdsShowType::RewardedVideo);
  EXPECT_EQ(Actions(), (std::vector<AdsActionType>{AdsActionType::Shown, AdsActionType::Shown}));
  const auto* event = std::any_cast<AdsEvent>(&recorder.records.back().data);
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(event->EventSource, EventSource::GamePause);
}

TEST_F(AdsEventSupportTest, NotificationsWithoutARecordDoNothing) {
  for (AdsShowType type : {AdsShowType::RewardedVideo, AdsShowType::BannerAd}) {
    support.OnAdShown(type);
    support.OnAdReward(type);
    support.OnAdClicked(type);
    support.OnAdClosed(type);
  }
  EXPECT_TRUE(recorder.records.empty());
  EXPECT_EQ(support.GetAdContext(AdsShowType::RewardedVideo), nullptr);
}

// An empty std::function throws when called, so the reward path has to test it first.
TEST_F(AdsEventSupportTest, AnEmptyCallbackStillCountsAndBroadcastsTheReward) {
  support.AddAdContext(EventSource::EatBigProp, AdsShowType::RewardedVideo, {});
  support.OnAdReward(AdsShowType::RewardedVideo);
  EXPECT_EQ(Actions(), std::vector<AdsActionType>{AdsActionType::Rewarded});
  EXPECT_EQ(support.GetAdContext(AdsShowType::RewardedVideo)->RewardTimes, 1);
}

TEST_F(AdsEventSupportTest, PublishingWithoutADispatcherFailsLoudly) {
  NoopAdsService uninjected;
  EXPECT_THROW(uninjected.PublishAdsEvent(EventSource::Gm, AdsShowType::RewardedVideo, AdsActionType::Load),
               std::logic_error);
}

}  // namespace
