/*
 * Turns each request to the ad SDK into one line of text in a shared call list, so that a test can
 * check both what was asked for and in which order. Requests have no other effect: loading a unit
 * does not make it ready and showing it does not use it up, because readiness is read from a set
 * that the test fills itself. The SDK key and the banner colour are kept apart from the list,
 * since their call texts do not contain them.
 */
#pragma once
// A scripted ad network: it records every call in order and raises a notification only
// when the test says so. Readiness per unit is whatever the test sets.

#include <set>
#include <string>
#include <vector>

#include "ads/AdNetworkSdk.h"

class FakeAdNetwork final : public AdNetworkSdk {
 public:
  void SetSdkKey(const std::string& key) override {
    sdkKey = key;
    calls.push_back("SetSdkKey");
  }
  void InitializeSdk() override { calls.push_back("InitializeSdk"); }
  // Turning logging off is recorded as the bare word "off", without the method's name.
  void SetVerboseLogging(bool enabled) override { calls.push_back(enabled ? "SetVerboseLogging on" : "off"); }

  void LoadRewardedAd(const std::string& unit) override { calls.push_back("LoadRewardedAd " + unit); }
  // Rewarded ads and interstitials share the one set, so a unit name put there is ready for both
  // kinds.
  bool IsRewardedAdReady(const std::string& unit) override { return ready.count(unit) > 0; }
  void ShowRewardedAd(const std::string& unit) override { calls.push_back("ShowRewardedAd " + unit); }

  void LoadInterstitial(const std::string& unit) override { calls.push_back("LoadInterstitial " + unit); }
  bool IsInterstitialReady(const std::string& unit) override { return ready.count(unit) > 0; }
  void ShowInterstitial(const std::string& unit) override { calls.push_back("ShowInterstitial " + unit); }

  void CreateBanner(const std::string& unit, AdNetworkBannerPosition position) override {
    // Any position other than BottomCenter is recorded as top.
    calls.push_back("CreateBanner " + unit + (position == AdNetworkBannerPosition::BottomCenter ? " bottom" : " top"));
  }
  void SetBannerBackgroundColor(const std::string& unit, engine::Color color) override {
    // Only the last colour is kept, whichever unit it was set for.
    bannerColor = color;
    calls.push_back("SetBannerBackgroundColor " + unit);
  }
  void SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value) override {
    calls.push_back("SetBannerExtraParameter " + unit + " " + key + "=" + value);
  }
  void ShowBanner(const std::string& unit) override { calls.push_back("ShowBanner " + unit); }
  void HideBanner(const std::string& unit) override { calls.push_back("HideBanner " + unit); }

  int Count(const std::string& call) const {
    int n = 0;
    // The whole text has to match: "ShowBanner" alone does not count "ShowBanner unit1".
    for (const auto& c : calls) n += c == call ? 1 : 0;
    return n;
  }

  std::vector<std::string> calls;
  std::set<std::string> ready;
  std::string sdkKey;
  engine::Color bannerColor;
};
