/*
 * Connects the interstitial unit to the network: loads and shows by unit id, retries failed loads,
 * and loads the next ad after a close or a failed display. Subscribe must follow the setting of
 * service.
 */
#include "ads/ApplovinInterstitialAd.h"

#include "ads/AdNetworkSdk.h"

ApplovinInterstitialAd::~ApplovinInterstitialAd() {
  // A unit that never subscribed has nothing to remove. The indexes follow the order of the Add
  // calls in Subscribe.
  if (!service || _subscriptions.size() != 4) return;
  auto& n = sdk().Interstitial;
  n.OnAdLoadedEvent.Remove(_subscriptions[0]);
  n.OnAdLoadFailedEvent.Remove(_subscriptions[1]);
  n.OnAdDisplayFailedEvent.Remove(_subscriptions[2]);
  n.OnAdHiddenEvent.Remove(_subscriptions[3]);
}

void ApplovinInterstitialAd::Subscribe() {
  auto& n = sdk().Interstitial;
  _subscriptions = {
      n.OnAdLoadedEvent.Add([this](const std::string& unit) {
        Log("OnInterstitialLoaded " + unit);
        retryAttempt = 0;
      }),
      n.OnAdLoadFailedEvent.Add([this](const std::string& unit, int /*errorCode*/) {
        Log("OnInterstitialFailedEvent " + unit);
        // Counted first, so the first failure waits 2 seconds, not 1.
        ++retryAttempt;
        RetryLoadAfterFailure(retryAttempt);
      }),
      n.OnAdDisplayFailedEvent.Add([this](const std::string& unit, int /*errorCode*/) {
        Log("InterstitialFailedToDisplayEvent " + unit);
        LoadAd();
        OnAdDisplayFailed();
      }),
      n.OnAdHiddenEvent.Add([this](const std::string& unit) {
        Log("OnInterstitialDismissedEvent " + unit);
        // Must precede OnAdClosed, which pays only if CanRewardTimes is already at least 1.
        OnAdRewarded();
        LoadAd();
        OnAdClosed();
      }),
  };
}

bool ApplovinInterstitialAd::IsAdReady() { return sdk().IsInterstitialReady(adUnitId); }

void ApplovinInterstitialAd::ShowAdImpl() {
  if (CallStartShowCallback) CallStartShowCallback();
  sdk().ShowInterstitial(adUnitId);
}

void ApplovinInterstitialAd::LoadAdImpl() { sdk().LoadInterstitial(adUnitId); }
