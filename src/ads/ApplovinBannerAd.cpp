/*
 * Passes the banner's create, show and hide steps to the network by unit id; service and adUnitId
 * must be set before Create.
 */
#include "ads/ApplovinBannerAd.h"

#include "ads/AdNetworkSdk.h"

void ApplovinBannerAd::Create() {
  sdk().CreateBanner(adUnitId, AdNetworkBannerPosition::BottomCenter);
  sdk().SetBannerBackgroundColor(adUnitId, engine::Color{1, 1, 1, 0});
  sdk().SetBannerExtraParameter(adUnitId, "adaptive_banner", "true");
}

void ApplovinBannerAd::ShowAdImpl() { sdk().ShowBanner(adUnitId); }

void ApplovinBannerAd::CloseAdImpl() { sdk().HideBanner(adUnitId); }
