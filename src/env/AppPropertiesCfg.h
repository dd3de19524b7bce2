#pragma once
// Builds the AppProperties record from the environment and the device.

#include "env/AppProperties.h"

class IPropertyResolver;

namespace engine {
enum class RuntimePlatform;
}

class AppPropertiesCfg {
 public:
  static constexpr const char* kProviderAndroidKey = "red-gift.provider-android";
  static constexpr const char* kProviderIosKey = "red-gift.provider-ios";
  static constexpr const char* kGpvGameIdKey = "red-gift.gpv-game-id";

  // The three "red-gift." members are always overwritten, so without those keys they are
  // null rather than their constructor values.
  AppProperties CreateAppProperties(const IPropertyResolver& environment) const;

  // "ios", "android", "macos", and "windows" for every other platform.
  static const char* RuntimePlatformName(engine::RuntimePlatform platform);
};
