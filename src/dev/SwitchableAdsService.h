#pragma once
// The ads service of development builds: it stands where the configured service was bound
// and forwards every request to the current provider's service, which the `ads` command can
// replace while the game runs. Screens and commands keep the service they were injected
// with, so a switch reaches all of them.
//
// A replaced service is kept alive: its pending callbacks (an ad on screen, a timer) may
// still arrive.

#include <memory>
#include <vector>

#include "ads/AdsProvider.h"
#include "ads/AdsServiceLike.h"

namespace zub {
class InjectionBinder;
}

class SwitchableAdsService : public AdsServiceLike {
 public:
  // `current` is already injected; `provider` is what it was made for.
  SwitchableAdsService(std::shared_ptr<AdsServiceLike> current, AdsProvider provider)
      : _current(std::move(current)), _provider(provider) {}

  // Keeps the container for the services made later; the current one is injected already.
  void Inject(zub::Injector& in) override;

  // Makes, injects and starts the provider's service through the ads configuration, then
  // forwards to it. Throws std::runtime_error, leaving the current service in place, for a
  // provider this build cannot make or when the container is not known yet.
  void Switch(AdsProvider provider);

  AdsProvider provider() const { return _provider; }
  const std::shared_ptr<AdsServiceLike>& current() const { return _current; }

  bool IsVideoAdPlaying() override { return _current->IsVideoAdPlaying(); }
  void LoadAndShowSplash() override { _current->LoadAndShowSplash(); }
  bool IsRewardedReady() override { return _current->IsRewardedReady(); }
  void ShowRewarded(std::optional<EventSource> eventSource, SuccessCallback onSuccess) override {
    _current->ShowRewarded(eventSource, std::move(onSuccess));
  }
  std::string GetCheckRewardedStatusRawData() override { return _current->GetCheckRewardedStatusRawData(); }
  bool IsInterstitialReady() override { return _current->IsInterstitialReady(); }
  void ShowInterstitialAd(std::optional<EventSource> eventSource, SuccessCallback onSuccess, bool isImage) override {
    _current->ShowInterstitialAd(eventSource, std::move(onSuccess), isImage);
  }
  void ShowBannerAd(const engine::Rect& rect) override { _current->ShowBannerAd(rect); }
  bool IsNativeAdReady() override { return _current->IsNativeAdReady(); }
  void ShowNativeAd(std::optional<EventSource> eventSource, const engine::Rect& rect) override {
    _current->ShowNativeAd(eventSource, rect);
  }
  void CloseNativeAd() override { _current->CloseNativeAd(); }

 private:
  std::shared_ptr<AdsServiceLike> _current;
  AdsProvider _provider;
  std::vector<std::shared_ptr<AdsServiceLike>> _retired;
  zub::InjectionBinder* _binder = nullptr;
};
