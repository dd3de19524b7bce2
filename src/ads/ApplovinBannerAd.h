#pragma once
// The banner unit of the network provider: created once at the bottom centre, always
// "ready", shown and hidden on request.

#include "ads/ApplovinAdSupport.h"

class ApplovinBannerAd final : public ApplovinAdSupport {
 public:
  ApplovinBannerAd() : ApplovinAdSupport(AdsShowType::BannerAd, "ApplovinBannerAd") {}

  // Creates the banner on the network with its look.
  void Create();
  void Hide() { CloseAdImpl(); }

  bool IsAdReady() override { return true; }

 protected:
  void ShowAdImpl() override;
  void LoadAdImpl() override {}
  void CloseAdImpl() override;
};
