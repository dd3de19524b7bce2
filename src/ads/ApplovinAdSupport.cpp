/*
 * Shared load, show and retry steps of the ad units. A unit's network handlers call the On...
 * steps, which record the state and pass the event to the service. The service pointer must be set
 * before any of this runs.
 */
#include "ads/ApplovinAdSupport.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "ads/ApplovinAdsService.h"
#include "engine/log/Log.h"

void ApplovinAdSupport::LoadAd() {
  Log("LoadAd");
  // A ready ad is kept, so retries and handlers may call this freely.
  if (!IsAdReady()) LoadAdImpl();
}

void ApplovinAdSupport::LoadAndShowAd() {
  if (IsAdReady()) {
    ShowAdImpl();
    return;
  }
  // Set before loading, so that even an immediate answer finds it.
  showAfterLoaded = true;
  LoadAd();
}

void ApplovinAdSupport::Log(std::string_view msg) const { engine::Log::Info(logTag + " " + std::string(msg)); }

void ApplovinAdSupport::OnAdLoaded() {
  state = ApplovinAdState::Loaded;
  Log("OnAdLoaded");
  // The service hears of the load first, so Loaded is broadcast before any show begins.
  service->OnAdLoaded(*this);
  if (showAfterLoaded) ShowAdImpl();
}

void ApplovinAdSupport::OnAdError(int errorCode) {
  state = ApplovinAdState::Error;
  Log(fmt::format("OnError {0}", errorCode));
}

void ApplovinAdSupport::OnAdShown() {
  state = ApplovinAdState::Started;
  Log("OnAdShown");
  service->OnAdShown(*this);
}

void ApplovinAdSupport::OnAdClicked() {
  Log("OnAdClicked");
  service->OnAdClicked(*this);
}

void ApplovinAdSupport::OnAdRewarded() { service->OnAdRewarded(*this); }

void ApplovinAdSupport::OnAdClosed() {
  state = ApplovinAdState::Closed;
  Log("OnAdClosed");
  if (isPreloadInCache) service->Invoke([this] { LoadAd(); }, 2);
  service->OnAdClosed(*this);
}

void ApplovinAdSupport::OnAdDisplayFailed() { service->OnAdDisplayFailed(*this); }

float ApplovinAdSupport::RetryDelaySeconds(int retryAttempt) {
  // Attempt 1 gives 2, attempt 6 and later give 64. The clamp also keeps the shift within range.
  return static_cast<float>(1 << std::clamp(retryAttempt, 0, 6));
}

void ApplovinAdSupport::RetryLoadAfterFailure(int retryAttempt) {
  const float delay = RetryDelaySeconds(retryAttempt);
  Log(fmt::format("LoadAd retry {0} in {1} s", retryAttempt, delay));
  service->Invoke([this] { LoadAd(); }, delay);
}

AdNetworkSdk& ApplovinAdSupport::sdk() const {
  // Unit destructors check service first, so they never reach this throw.
  if (!service) throw std::logic_error(logTag + " has no service");
  return service->sdk();
}
