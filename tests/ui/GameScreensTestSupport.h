#pragma once
// The whole game headless, with a quiet field: no spawns, props or idle pause get in the way
// of the screens under test unless a test asks for them. Texts read in English.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdsServiceLike.h"
#include "app/AppContext.h"
#include "core/AppEventType.h"
#include "defs/GameOption.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "player/PlayerManager.h"
#include "support/TestGame.h"
#include "ui/UiTestSupport.h"

namespace uitest {

// Records every request; grants rewards only when told to.
class RecordingAds : public AdsServiceLike {
 public:
  bool IsVideoAdPlaying() override { return false; }
  void LoadAndShowSplash() override {}
  bool IsRewardedReady() override { return true; }
  void ShowRewarded(std::optional<EventSource> source, SuccessCallback onSuccess) override {
    rewarded.push_back(source.value_or(EventSource::Null));
    if (grantRewards && onSuccess) onSuccess();
  }
  std::string GetCheckRewardedStatusRawData() override { return {}; }
  bool IsInterstitialReady() override { return true; }
  void ShowInterstitialAd(std::optional<EventSource> source, SuccessCallback, bool) override {
    interstitials.push_back(source.value_or(EventSource::Null));
  }
  void ShowBannerAd(const engine::Rect&) override {}
  bool IsNativeAdReady() override { return false; }
  void ShowNativeAd(std::optional<EventSource>, const engine::Rect&) override {}
  void CloseNativeAd() override {}

  bool grantRewards = false;
  std::vector<EventSource> rewarded;
  std::vector<EventSource> interstitials;
};

class ScreensGame : public TestGame {
 public:
  ScreensGame() {
    engine().SetRenderer(std::make_unique<engine::NullRenderer>(450, 800, true));
    engine::Canvas::SetScreenSize(450, 800);
    player().ChangeLanguage("en");
    GameOption& option = *Get<GameOption>();
    option.createTimeLimit = 1e6f;
    option.alienWaveTimeLimit = 1000000;
    option.noActionCheckTime = 1000000;
    option.bigPropCreateDelay = option.bombPropCreateDelay = 1000000;
    option.expPropCreateDelay = option.levelupPropCreateDelay = 1000000;
    Step();
  }

  PlayerManager& player() const { return *Get<PlayerManager>(); }

  // A screen under the popup root; null when it was never opened.
  engine::GameObject* Screen(const std::string& name) const {
    engine::GameObject* root = engine::GameObject::Find("Canvas/Root");
    engine::Transform* screen = root ? root->transform().Find(name) : nullptr;
    return screen ? &screen->gameObject() : nullptr;
  }
  template <class V>
  V* View(const std::string& name) const {
    engine::GameObject* screen = Screen(name);
    return screen ? screen->GetComponent<V>() : nullptr;
  }
  bool IsShown(const std::string& name) const {
    engine::GameObject* screen = Screen(name);
    return screen && screen->activeInHierarchy();
  }
  engine::GameObject& Child(const std::string& screen, const std::string& path) const {
    engine::GameObject* object = Screen(screen);
    engine::Transform* child = object ? object->transform().Find(path) : nullptr;
    if (!child) throw std::runtime_error("no " + screen + "/" + path);
    return child->gameObject();
  }
  std::string TextOf(const std::string& screen, const std::string& path) const {
    auto* text = Child(screen, path).GetComponent<engine::Text>();
    return text ? text->text() : "<no text>";
  }
  void TapOn(const std::string& screen, const std::string& path) { Tap(engine(), Child(screen, path)); }
  void RunFor(float seconds, float step = 0.1f) {
    for (float t = 0; t < seconds - 1e-4f; t += step) engine().Step(step);
  }
  // The field and the HUD open, and a game starts at that level. The lottery's own
  // screen closes as it would once it has drawn the level.
  void Play(int level = 1) {
    OpenGame(1);
    if (engine::GameObject* lottery = Screen("LotteryView")) lottery->SetActive(false);
    StartGame(level);
    Step();
  }

  // Screens opened from now on make their ad requests here.
  std::shared_ptr<RecordingAds> UseRecordingAds() {
    auto ads = std::make_shared<RecordingAds>();
    context().GetInjectionBinder().Bind<AdsServiceLike>().ToValue(ads);
    return ads;
  }
  // The names of the recorded keys among `keep`, in dispatch order.
  std::vector<std::string> Seen(const std::vector<zub::EventKey>& keep) const { return Names(keep); }

  LogRecorder log{true};
};

}  // namespace uitest
