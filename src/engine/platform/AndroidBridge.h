#pragma once
// The calls the game makes into Android through the engine. This build has no Android
// runtime: every call returns its neutral value (no text, density 0), which callers already
// treat as "not available". An Android build replaces the .cpp.

#include <optional>
#include <string>

namespace engine {

class AndroidBridge {
 public:
  static bool IsAvailable() { return false; }
  // A <meta-data> value of the application's manifest.
  static std::optional<std::string> GetMetaDataValue(const std::string& name);
  // Language code of the current activity's locale ("tr", "pt").
  static std::optional<std::string> GetCurrentLocaleLanguage();
  static float GetDisplayMetricsDensity();
  // The telephony device id.
  static std::optional<std::string> GetDeviceId();
};

}  // namespace engine
