/*
 * Imitates a watched ad with a delayed task: a show opens the panel if the scene has one,
 * publishes Shown, and finishes RewardedShowTime seconds later with the callback and the closing
 * events. The panel is only decoration, since its countdown and the delayed task run
 * independently. No AdContext is recorded, so the rewarded path calls OnRewardGranted itself.
 */
#include "ads/DemoAdsService.h"

#include <fmt/format.h>

#include <utility>

#include "ads/AdsUtils.h"
#include "ads/DemoAdsView.h"
#include "ads/NotImplementedError.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

void DemoAdsService::LoadAndShowSplash() { throw NotImplementedError("DemoAdsService.LoadAndShowSplash"); }

std::string DemoAdsService::GetCheckRewardedStatusRawData() {
  throw NotImplementedError("DemoAdsService.GetCheckRewardedStatusRawData");
}

DemoAdsView* DemoAdsService::FindPanel() {
  // The panel found earlier is reused while its reference still resolves; otherwise the current
  // scene's roots are searched again.
  if (DemoAdsView* panel = _panel.get()) return panel;
  engine::Scene* scene = engine::Scene::Current();
  if (!scene) return nullptr;
  for (engine::Transform* root : scene->roots()) {
    if (auto* panel = root->gameObject().GetComponentInChildren<DemoAdsView>(true)) {
      _panel = panel->RefTo(panel);
      return panel;
    }
  }
  return nullptr;
}

void DemoAdsService::ShowRewardedImpl(std::optional<EventSource> eventSource, SuccessCallback onSuccess) {
  // The limit is inclusive: after a video that finished at 20 s, a request at 28 s is refused and
  // one at 28.1 s goes on.
  if (engine::Time::time() - lastRewardedShowTime <= kRewardedSpacingSeconds) {
    Log(fmt::format("rewarded video not ready: {0:.1f} s since the last one",
                    engine::Time::time() - lastRewardedShowTime));
    PublishRewardedVideoNotReady();
    return;
  }
  if (DemoAdsView* panel = FindPanel()) panel->ShowRewarded();
  PublishAdsEvent(eventSource, AdsShowType::RewardedVideo, AdsActionType::Shown);
  // Capturing this relies on Invoke, which skips the task when an owned service is gone.
  Invoke(
      [this, eventSource, onSuccess = std::move(onSuccess)] {
        // Stamped before the callback, so a rewarded request made inside it finds 0 s elapsed and
        // is refused by the spacing check.
        lastRewardedShowTime = engine::Time::time();
        if (onSuccess) onSuccess();
        PublishAdsEvent(eventSource, AdsShowType::RewardedVideo, AdsActionType::Closed);
        PublishAdsEvent(eventSource, AdsShowType::RewardedVideo, AdsActionType::Rewarded);
        OnRewardGranted(AdsShowType::RewardedVideo);
      },
      RewardedShowTime);
}

void DemoAdsService::ShowInterstitialAd(std::optional<EventSource> eventSource, SuccessCallback onSuccess,
                                        bool /*isImage*/) {
  if (DemoAdsView* panel = FindPanel()) panel->ShowInterstitialAd();
  PublishAdsEvent(eventSource, AdsShowType::InterstitialAd, AdsActionType::Shown);
  Invoke(
      [this, eventSource, onSuccess = std::move(onSuccess)] {
        // Nothing here touches the play limit, the cooldown or the spacing time, although Rewarded
        // is published as for a rewarded video.
        if (onSuccess) onSuccess();
        PublishAdsEvent(eventSource, AdsShowType::InterstitialAd, AdsActionType::Closed);
        PublishAdsEvent(eventSource, AdsShowType::InterstitialAd, AdsActionType::Rewarded);
      },
      RewardedShowTime);
}

void DemoAdsService::ShowNativeAd(std::optional<EventSource> /*eventSource*/, const engine::Rect& rect) {
  engine::Log::Info(fmt::format("[Demo.NAD] Developer show native.... androidRect:{0}", AdsUtils::RectToString(rect)));
  if (DemoAdsView* panel = FindPanel()) panel->ShowNativeAd(rect);
}

void DemoAdsService::CloseNativeAd() {
  if (DemoAdsView* panel = FindPanel()) panel->CloseNativeAd();
}
