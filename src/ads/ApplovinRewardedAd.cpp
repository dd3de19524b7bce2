/*
 * Connects the rewarded unit to the network and feeds its notifications into the shared steps of
 * ApplovinAdSupport. A normal run goes from loaded to displayed, perhaps clicked and rewarded,
 * then hidden, which starts the next load and closes the request.
 */
#include "ads/ApplovinRewardedAd.h"

#include "ads/AdNetworkSdk.h"

ApplovinRewardedAd::~ApplovinRewardedAd() {
  // The ids are removed by position, so a handler added to Subscribe needs its place here and a
  // new count; with any other count nothing is removed.
  if (!service || _subscriptions.size() != 7) return;
  auto& n = sdk().Rewarded;
  n.OnAdLoadedEvent.Remove(_subscriptions[0]);
  n.OnAdLoadFailedEvent.Remove(_subscriptions[1]);
  n.OnAdDisplayFailedEvent.Remove(_subscriptions[2]);
  n.OnAdDisplayedEvent.Remove(_subscriptions[3]);
  n.OnAdClickedEvent.Remove(_subscriptions[4]);
  n.OnAdHiddenEvent.Remove(_subscriptions[5]);
  n.OnAdReceivedRewardEvent.Remove(_subscriptions[6]);
}

void ApplovinRewardedAd::Subscribe() {
  auto& n = sdk().Rewarded;
  _subscriptions = {
      n.OnAdLoadedEvent.Add([this](const std::string& unit) {
        Log("OnRewardedAdLoadedEvent " + unit);
        // Reset before OnAdLoaded, which may go straight on to show the ad.
        retryAttempt = 0;
        OnAdLoaded();
      }),
      n.OnAdLoadFailedEvent.Add([this](const std::string& unit, int errorCode) {
        Log("OnRewardedAdFailedEvent " + unit);
        // Counted first: failures 1, 2 and 3 in a row wait 2, 4 and 8 seconds.
        ++retryAttempt;
        RetryLoadAfterFailure(retryAttempt);
        OnAdError(errorCode);
      }),
      n.OnAdDisplayFailedEvent.Add([this](const std::string& unit, int /*errorCode*/) {
        Log("OnRewardedAdFailedToDisplayEvent " + unit);
        LoadAd();
        OnAdDisplayFailed();
      }),
      n.OnAdDisplayedEvent.Add([this](const std::string& unit) {
        Log("OnRewardedAdDisplayedEvent " + unit);
        OnAdShown();
      }),
      n.OnAdClickedEvent.Add([this](const std::string& unit) {
        Log("OnRewardedAdClickedEvent " + unit);
        OnAdClicked();
      }),
      n.OnAdHiddenEvent.Add([this](const std::string& unit) {
        Log("OnRewardedAdDismissedEvent " + unit);
        // The next load is requested before OnAdClosed, whose reward callback may run game code
        // that asks for another video.
        LoadAd();
        OnAdClosed();
      }),
      n.OnAdReceivedRewardEvent.Add([this](const std::string& unit, const AdNetworkReward& /*reward*/) {
        Log("OnRewardedAdReceivedRewardEvent " + unit);
        OnAdRewarded();
      }),
  };
}

bool ApplovinRewardedAd::IsAdReady() { return sdk().IsRewardedAdReady(adUnitId); }

void ApplovinRewardedAd::ShowAdImpl() { sdk().ShowRewardedAd(adUnitId); }

void ApplovinRewardedAd::LoadAdImpl() { sdk().LoadRewardedAd(adUnitId); }
