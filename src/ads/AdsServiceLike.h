#pragma once
// The one ads service of the game. Every request names why it is made; a success callback
// may be left empty everywhere.
//
// Bound as a value of this interface, so injection reaches the concrete service through
// the virtual Inject and PostConstruct below.

#include <functional>
#include <optional>
#include <string>

#include "ads/EventSource.h"
#include "engine/ui/Rect.h"

namespace zub {
class Injector;
}  // namespace zub

class AdsServiceLike {
 public:
  using SuccessCallback = std::function<void()>;

  virtual ~AdsServiceLike() = default;

  virtual void Inject(zub::Injector& /*in*/) {}
  virtual void PostConstruct() {}

  // False in every provider.
  virtual bool IsVideoAdPlaying() = 0;
  virtual void LoadAndShowSplash() = 0;
  virtual bool IsRewardedReady() = 0;
  // onSuccess runs at most once, only when the reward is earned; a refused request runs
  // nothing.
  virtual void ShowRewarded(std::optional<EventSource> eventSource, SuccessCallback onSuccess) = 0;
  virtual std::string GetCheckRewardedStatusRawData() = 0;
  virtual bool IsInterstitialReady() = 0;
  // onSuccess runs after the interstitial closes, only when one was shown. isImage is
  // accepted for the callers' sake; no provider distinguishes image interstitials.
  virtual void ShowInterstitialAd(std::optional<EventSource> eventSource, SuccessCallback onSuccess, bool isImage) = 0;
  virtual void ShowBannerAd(const engine::Rect& rect) = 0;
  virtual bool IsNativeAdReady() = 0;
  virtual void ShowNativeAd(std::optional<EventSource> eventSource, const engine::Rect& rect) = 0;
  virtual void CloseNativeAd() = 0;
};
