#pragma once
// How the desktop ad network behaves, from "ads.desktop-network.*": how long a load takes,
// how often it fills and with which error code it fails otherwise, how long a rewarded
// video runs and whether it can be skipped. A developer turns the fill rate down to watch
// the retries and their back-off.

#include <string>

class IPropertyResolver;

struct DesktopAdNetworkSettings {
  static constexpr const char* kLoadSecondsKey = "ads.desktop-network.load-seconds";
  static constexpr const char* kFillRateKey = "ads.desktop-network.fill-rate";
  static constexpr const char* kErrorCodeKey = "ads.desktop-network.error-code";
  static constexpr const char* kVideoSecondsKey = "ads.desktop-network.video-seconds";
  static constexpr const char* kSkippableKey = "ads.desktop-network.skippable";
  // A skippable video offers its close button this long after it started.
  static constexpr float kSkipAfterSeconds = 5;
  // The network's "no fill".
  static constexpr int kNoFillErrorCode = 204;

  float loadSeconds = 0.8f;  // game time
  float fillRate = 1;        // 0 to 1: the share of loads that fill
  int errorCode = kNoFillErrorCode;
  float videoSeconds = 5;  // a real network shows 30
  bool skippable = false;

  // Missing keys keep the defaults above. Throws std::runtime_error with one line that
  // names the key for a value that is no number (or no flag), a fill rate outside 0 to 1 or
  // a negative time.
  static DesktopAdNetworkSettings FromEnvironment(const IPropertyResolver& environment);
};
