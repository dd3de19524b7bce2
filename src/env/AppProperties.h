#pragma once
// Deployment facts of the running application, filled once at start-up and bound for any
// service that asks. Text members are null when not configured.
//
// adsProvider holds the number of the ads provider (0 = Noop); the ads layer owns that
// enumeration and sits above this one.

#include <cstdint>
#include <optional>
#include <string>

#include "env/AppChannelType.h"
#include "util/Describe.h"

struct AppProperties {
  AppChannelType channelType = AppChannelType::demo;
  int32_t adsProvider = 0;
  std::optional<std::string> providerAndroid = "84";
  std::optional<std::string> providerIos = "85";
  std::optional<std::string> applicationId;
  std::optional<std::string> gpvOptionGameId = "plimzo-cn";
  std::optional<std::string> runtimePlatform;
  std::optional<std::string> versionName;
  std::optional<std::string> versionCode;
  std::optional<std::string> gameServiceUrl;

  static const zub::Fields<AppProperties>& Describe();
  std::string ToString() const { return zub::ToString(*this); }
};
