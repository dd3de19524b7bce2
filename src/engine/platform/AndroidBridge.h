#pragma once
// The calls the game makes into Android through the engine. This build has no Android
// runtime: every call returns its neutral value (no text, density 0, an empty context),
// which callers already treat as "not available". An Android build replaces the .cpp; its
// calls may throw std::runtime_error with the Java exception's message, and the game's
// bridges catch it.

#include <optional>
#include <string>

namespace engine {

class AndroidBridge {
 public:
  // The application context of the current activity, as an opaque JNI reference.
  struct Context {
    void* handle = nullptr;
    explicit operator bool() const { return handle != nullptr; }
  };

  static bool IsAvailable() { return false; }
  static Context GetApplicationContext();
  // A <meta-data> value of the application's manifest.
  static std::optional<std::string> GetMetaDataValue(const std::string& name);
  // Language code of the current activity's locale ("tr", "pt").
  static std::optional<std::string> GetCurrentLocaleLanguage();
  static float GetDisplayMetricsDensity();
  // The telephony device id.
  static std::optional<std::string> GetDeviceId();
  // The clipboard service's primary clip: nullopt when it holds no item; the setter puts a
  // plain-text clip with that label.
  static std::optional<std::string> GetPrimaryClipText();
  static void SetPrimaryClip(const std::string& label, const std::string& text);
};

}  // namespace engine
