#pragma once
// The game's road to Android: manifest facts, the device locale, the display density and
// the device ids, through the engine's bridge. Every call is guarded: a failure is logged and
// the call returns its neutral value (1 for the density, none for texts); nothing propagates.
// Off Android the texts are none and the density comes from the display's DPI over 160.
// Main thread only.

#include <optional>
#include <string>

#include "engine/platform/AndroidBridge.h"

namespace zub {

class AndroidUtils {
 public:
  // Empty off Android.
  static engine::AndroidBridge::Context GetCurrentContext();
  // The text of the application's <meta-data> entry `key`, or nullopt.
  static std::optional<std::string> GetMetaDataValue(const std::string& key);
  // The language code of the current activity's locale ("tr"); nullopt off Android.
  static std::optional<std::string> GetSystemLanguage();

  static float GetDisplayMetricsDensity();
  // density × dp + 0.5, not truncated: callers round as they need.
  static float ConvertDpToPx(float dp);
  // px / density + 0.5.
  static float ConvertPxToDp(float px);

  // The telephony device id.
  static std::optional<std::string> GetDeviceId();
  static std::optional<std::string> GetOaid() { return std::nullopt; }
  static std::optional<std::string> GetAndroidId() { return std::nullopt; }
};

}  // namespace zub
