/*
 * Tests a simulated ad network: how its settings are read and refused, how loads fill or fail, and
 * in which order a shown ad reports its display, click, reward and hiding. Requests do not notify
 * from inside the call; the events come out on a later tick, so a test makes a request, runs time
 * forward and compares the lines heard. An ad must be loaded before it is shown, and only one can
 * be on screen at a time. The fixture's tests tick the network by hand, except the last, where an
 * engine drives it together with its ad screen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/AdsTestSupport.h"
#include "ads/DesktopAdNetwork.h"
#include "ads/DesktopAdNetworkSettings.h"
#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace {

constexpr const char* kUnit = "house";

TEST(DesktopAdNetworkSettingsTest, MissingKeysKeepTheDefaultsAndGivenOnesAreRead) {
  MapEnvironment empty;
  const auto defaults = DesktopAdNetworkSettings::FromEnvironment(empty);
  EXPECT_FLOAT_EQ(defaults.loadSeconds, 0.8f);
  EXPECT_FLOAT_EQ(defaults.fillRate, 1);
  EXPECT_EQ(defaults.errorCode, 204);
  EXPECT_FLOAT_EQ(defaults.videoSeconds, 5);
  EXPECT_FALSE(defaults.skippable);

  MapEnvironment given;
  // The spellings matter as much as the values: spaces around the 0 and a capital in True are
  // accepted, and an error code may be negative although a duration may not.
  given.values = {{DesktopAdNetworkSettings::kLoadSecondsKey, "2.5"},
                  {DesktopAdNetworkSettings::kFillRateKey, " 0 "},
                  {DesktopAdNetworkSettings::kErrorCodeKey, "-1"},
                  {DesktopAdNetworkSettings::kVideoSecondsKey, "30"},
                  {DesktopAdNetworkSettings::kSkippableKey, "True"}};
  const auto settings = DesktopAdNetworkSettings::FromEnvironment(given);
  EXPECT_FLOAT_EQ(settings.loadSeconds, 2.5f);
  EXPECT_FLOAT_EQ(settings.fillRate, 0);
  EXPECT_EQ(settings.errorCode, -1);
  EXPECT_FLOAT_EQ(settings.videoSeconds, 30);
  EXPECT_TRUE(settings.skippable);
}

TEST(DesktopAdNetworkSettingsTest, AnImpossibleValueStopsWithALineNamingItsKey) {
  // The pairs cover a rate outside 0 to 1, words and trailing text in place of a number, negative
  // durations, a fraction for a whole number and an unknown boolean. NaN needs care of its own,
  // because every ordered comparison with it is false and a plain "below zero" check lets it
  // through.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {DesktopAdNetworkSettings::kFillRateKey, "1.5"},     {DesktopAdNetworkSettings::kFillRateKey, "-0.1"},
      {DesktopAdNetworkSettings::kFillRateKey, "most"},    {DesktopAdNetworkSettings::kLoadSecondsKey, "-1"},
      {DesktopAdNetworkSettings::kLoadSecondsKey, "nan"},  {DesktopAdNetworkSettings::kVideoSecondsKey, "-5"},
      {DesktopAdNetworkSettings::kErrorCodeKey, "2.5"},    {DesktopAdNetworkSettings::kSkippableKey, "maybe"},
      {DesktopAdNetworkSettings::kVideoSecondsKey, "5 s"},
  };
  for (const auto& [key, value] : cases) {
    MapEnvironment environment;
    environment.values[key] = value;
    try {
      DesktopAdNetworkSettings::FromEnvironment(environment);
      // Reached only when nothing was thrown. It records the failure without leaving the loop, so
      // the remaining pairs are still tried.
      ADD_FAILURE() << key << " = " << value << " was accepted";
    } catch (const std::runtime_error& error) {
      const std::string what = error.what();
      // The message has to start with the key and contain the rejected value, all on one line.
      EXPECT_EQ(what.find(key), 0u) << what;
      EXPECT_NE(what.find(value), std::string::npos) << what;
      EXPECT_EQ(what.find('\n'), std::string::npos) << what;
    }
  }
}

// The network without a scene: the test ticks it and hears every notification.
class DesktopAdNetworkTest : public ::testing::Test {
 protected:
  // This switch is static, so TearDown turns it back on for whatever test runs next.
  void SetUp() override { engine::Log::SetStderrEnabled(false); }
  void TearDown() override { engine::Log::SetStderrEnabled(true); }

  // Every network made here reports into the same heard list, with interstitial lines marked by a
  // leading "i ". The handlers capture the fixture, so a network must not be ticked once the
  // fixture is gone.
  std::shared_ptr<DesktopAdNetwork> Make(DesktopAdNetworkSettings settings = {}) {
    auto network = std::make_shared<DesktopAdNetwork>(settings);
    auto& r = network->Rewarded;
    r.OnAdLoadedEvent.Add([this](const std::string& u) { heard.push_back("loaded " + u); });
    r.OnAdLoadFailedEvent.Add(
        [this](const std::string& u, int c) { heard.push_back("load failed " + u + " " + std::to_string(c)); });
    r.OnAdDisplayFailedEvent.Add(
        [this](const std::string& u, int c) { heard.push_back("display failed " + u + " " + std::to_string(c)); });
    r.OnAdDisplayedEvent.Add([this](const std::string& u) { heard.push_back("displayed " + u); });
    r.OnAdClickedEvent.Add([this](const std::string& u) { heard.push_back("clicked " + u); });
    r.OnAdHiddenEvent.Add([this](const std::string& u) { heard.push_back("hidden " + u); });
    r.OnAdReceivedRewardEvent.Add([this](const std::string& u, const AdNetworkReward& reward) {
      heard.push_back("reward " + u + " " + reward.label + " " + std::to_string(reward.amount));
    });
    auto& i = network->Interstitial;
    i.OnAdLoadedEvent.Add([this](const std::string& u) { heard.push_back("i loaded " + u); });
    i.OnAdLoadFailedEvent.Add(
        [this](const std::string& u, int c) { heard.push_back("i load failed " + u + " " + std::to_string(c)); });
    i.OnAdDisplayFailedEvent.Add(
        [this](const std::string& u, int c) { heard.push_back("i display failed " + u + " " + std::to_string(c)); });
    i.OnAdHiddenEvent.Add([this](const std::string& u) { heard.push_back("i hidden " + u); });
    return network;
  }
  // Run(0.7f) makes seven ticks; the tolerance stops float rounding from adding an eighth. Any
  // positive time above the tolerance gives at least one full tick, even if it is shorter than the
  // step.
  static void Run(DesktopAdNetwork& network, float seconds, float step = 0.1f) {
    for (float t = 0; t < seconds - 1e-4f; t += step) network.Tick(step);
  }
  std::vector<std::string> Heard() {
    auto out = std::move(heard);
    // A moved-from vector may hold anything, so it is cleared to make sure the next check starts
    // empty.
    heard.clear();
    return out;
  }

  std::vector<std::string> heard;
};

TEST_F(DesktopAdNetworkTest, ALoadTakesItsTimeAndIsHeardOnlyFromTheMainLoop) {
  auto network = Make();
  network->LoadRewardedAd(kUnit);
  network->LoadRewardedAd(kUnit);  // already loading: one load
  // The default load takes 0.8 s: 0.7 falls short of it, and the 0.2 run below crosses it.
  Run(*network, 0.7f);
  EXPECT_TRUE(Heard().empty());
  EXPECT_FALSE(network->IsRewardedAdReady(kUnit));
  Run(*network, 0.2f);
  EXPECT_EQ(Heard(), std::vector<std::string>{"loaded house"});
  EXPECT_TRUE(network->IsRewardedAdReady(kUnit));
  EXPECT_FALSE(network->IsInterstitialReady(kUnit));  // units are per format
}

TEST_F(DesktopAdNetworkTest, LoadsFailWithTheConfiguredCodeWithoutFillAndWithTheirOwnWithoutAUnit) {
  DesktopAdNetworkSettings dry;
  // At a rate of 0 no load can fill, so the outcome does not depend on a draw.
  dry.fillRate = 0;
  dry.errorCode = 777;
  auto network = Make(dry);
  network->LoadRewardedAd(kUnit);
  network->LoadInterstitial(kUnit);
  Run(*network, 1);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"load failed house 777", "i load failed house 777"}));

  auto filled = Make();
  // A missing unit fails even at the default fill rate of 1, with a code of its own. The expected
  // line has two spaces in a row because the empty unit name sits between them.
  filled->LoadRewardedAd("");
  Run(*filled, 1);
  EXPECT_EQ(Heard(), std::vector<std::string>{"load failed  " + std::to_string(DesktopAdNetwork::kInvalidAdUnitCode)});
}

TEST_F(DesktopAdNetworkTest, HalfTheLoadsFillAtAFillRateOfAHalfTheSameWayEveryRun) {
  DesktopAdNetworkSettings half;
  half.fillRate = 0.5f;
  std::vector<std::vector<std::string>> runs;
  // Each run starts a fresh network, so equal results mean the draws begin from the same point
  // every time and are not carried over from one network to the next.
  for (int run = 0; run < 2; ++run) {
    auto network = Make(half);
    for (int i = 0; i < 200; ++i) {
      network->LoadRewardedAd(kUnit);
      Run(*network, 1);
      if (network->IsRewardedAdReady(kUnit)) network->ShowRewardedAd(kUnit);
      // Outlasts the default 5 s video, so the Close that follows is accepted; an ad left open
      // would block the next show. After a load that did not fill, this only passes time and Close
      // meets nothing on screen.
      Run(*network, 5.1f);
      network->Close();
      Run(*network, 0.1f);
    }
    runs.push_back(Heard());
  }
  EXPECT_EQ(runs[0], runs[1]);
  const auto fills = std::count(runs[0].begin(), runs[0].end(), std::string("loaded house"));
  // Of 200 loads at one half, 100 fills are expected with a standard deviation of about 7, so the
  // bounds lie more than four deviations out on either side.
  EXPECT_GT(fills, 70);
  EXPECT_LT(fills, 130);
}

TEST_F(DesktopAdNetworkTest, ARewardedVideoOffersItsCloseWhenItEndsAndThenPaysBeforeItIsHidden) {
  auto network = Make();
  network->ShowRewardedAd(kUnit);
  Run(*network, 0.1f);
  EXPECT_EQ(Heard(),
            std::vector<std::string>{"display failed house " + std::to_string(DesktopAdNetwork::kAdNotReadyCode)});

  network->LoadRewardedAd(kUnit);
  Run(*network, 1);
  // Throws away the loaded line so that the next comparison begins with the show.
  Heard();
  network->ShowRewardedAd(kUnit);
  EXPECT_TRUE(Heard().empty());  // not from inside the call
  // Showing uses up the loaded ad at once, before any tick, so another show needs another load.
  EXPECT_FALSE(network->IsRewardedAdReady(kUnit));
  // Two reasons to fail apply here, nothing loaded and an ad already on screen; the latter is the
  // one reported.
  network->ShowRewardedAd(kUnit);
  // Just short of the 5 s video, so no close is offered yet. The 0.3 s run further down takes it
  // past the end.
  Run(*network, 4.8f);
  EXPECT_EQ(Heard(),
            (std::vector<std::string>{
                "displayed house", "display failed house " + std::to_string(DesktopAdNetwork::kAdAlreadyShowingCode)}));
  EXPECT_FALSE(network->closable());
  network->Close();  // no close button yet
  EXPECT_TRUE(network->isShowing());
  network->Click();
  Run(*network, 0.3f);
  EXPECT_TRUE(network->closable());
  network->Close();
  Run(*network, 0.1f);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"clicked house", "reward house revive 1", "hidden house"}));
  EXPECT_FALSE(network->isShowing());
}

TEST_F(DesktopAdNetworkTest, ASkippableVideoClosedEarlyPaysNothingAndAnInterstitialClosesAtOnce) {
  DesktopAdNetworkSettings settings;
  settings.videoSeconds = 30;
  settings.skippable = true;
  auto network = Make(settings);
  network->LoadRewardedAd(kUnit);
  network->LoadInterstitial(kUnit);
  Run(*network, 1);
  network->ShowRewardedAd(kUnit);
  // With a 30 s video, closing is refused at 4.9 s and offered at 5.1 s, long before the end.
  // Closing there gives a hidden line with no reward line.
  Run(*network, 4.9f);
  EXPECT_FALSE(network->closable());
  Run(*network, 0.2f);
  EXPECT_TRUE(network->closable());
  network->Close();
  Run(*network, 0.1f);

  // The interstitial loaded at the start is still usable after the rewarded ad has come and gone,
  // and it can be closed without a single tick in between.
  network->ShowInterstitial(kUnit);
  EXPECT_TRUE(network->closable());
  network->Close();
  Run(*network, 0.1f);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"loaded house", "i loaded house", "displayed house", "hidden house",
                                               "i hidden house"}));
}

TEST_F(DesktopAdNetworkTest, TheAdScreenCountsDownCatchesEveryTouchAndClosesFromItsButton) {
  // Declared before the network so that it is destroyed after it.
  engine::Engine engine;
  auto network = Make();
  network->InitializeSdk();
  network->CreateBanner(kUnit, AdNetworkBannerPosition::BottomCenter);
  network->LoadRewardedAd(kUnit);
  // One long step covers the whole 0.8 s load.
  engine.Step(1.0f);
  DesktopAdScreen* screen = network->screen();
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->isOpen());

  network->ShowRewardedAd(kUnit);
  // Two seconds of a 5 s video leave 3, the number expected in both the countdown and the status
  // text.
  for (int i = 0; i < 20; ++i) engine.Step(0.1f);
  EXPECT_TRUE(screen->isOpen());
  EXPECT_EQ(screen->countdownText(), "3");
  EXPECT_EQ(screen->statusText(), "Reward in 3 s");
  EXPECT_FALSE(screen->closeButtonVisible());
  // Whatever lies under the middle of the screen, the ad is on top.
  engine::Graphic* top = engine::EventSystem::RaycastTop(engine::Vector2{225, 400});
  ASSERT_NE(top, nullptr);
  // The graphic that was hit may be a child of the ad, so its parents are walked up to the root in
  // search of the ad screen.
  bool underAd = false;
  for (engine::Transform* t = &top->transform(); t; t = t->parent()) underAd |= t->gameObject().name() == "AdScreen";
  EXPECT_TRUE(underAd);

  // Brings the total to 5.1 s, just past the end of the video.
  for (int i = 0; i < 31; ++i) engine.Step(0.1f);
  EXPECT_TRUE(screen->closeButtonVisible());
  EXPECT_EQ(screen->statusText(), "Reward earned!");
  engine::GameObject* close = engine::GameObject::Find("[DesktopAdNetwork]/AdScreen/closeBtn");
  ASSERT_NE(close, nullptr);
  // Goes through the button's own click event, so the link from the button to the network's close
  // is tested as well.
  close->GetComponent<engine::Button>()->onClick().Invoke();
  engine.Step(0.1f);
  EXPECT_FALSE(screen->isOpen());
  const auto heardNow = Heard();
  // Stops the test here if fewer than two lines were heard, since stepping back two from the end
  // would then leave the vector. Only the tail is compared because the load and display lines come
  // before it.
  ASSERT_GE(heardNow.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(heardNow.end() - 2, heardNow.end()),
            (std::vector<std::string>{"reward house revive 1", "hidden house"}));

  EXPECT_FALSE(screen->bannerVisible());
  // Creating the banner earlier did not show it. Showing and hiding take effect at once, with no
  // engine step needed.
  network->ShowBanner(kUnit);
  EXPECT_TRUE(screen->bannerVisible());
  network->HideBanner(kUnit);
  EXPECT_FALSE(screen->bannerVisible());
}

}  // namespace
