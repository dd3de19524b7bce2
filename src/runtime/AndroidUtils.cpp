/*
 * Wraps the engine's Android bridge so that callers get a usable value instead of an exception.
 * The text and context queries test the platform first and touch the bridge only on Android,
 * inside Guarded. The two conversions work on any platform, because they rest on a density that
 * has a source of its own off Android.
 */
#include "runtime/AndroidUtils.h"

#include <exception>
#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/platform/Device.h"
#include "util/ObjectUtils.h"

namespace zub {
namespace {

constexpr float kBaselineDpi = 160.0f;  // Android's mdpi: density 1

bool OnAndroid() { return engine::Device::GetPlatform() == engine::RuntimePlatform::Android; }

// T is named by the caller because nullopt or empty braces alone would not tell the result type.
// The second catch takes whatever is not a std::exception, so that nothing thrown by the call gets
// past.
template <class T, class F>
T Guarded(const char* operation, T neutral, F call) {
  try {
    return call();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("[AndroidUtils] ") + operation + " failed: " + e.what());
  } catch (...) {
    engine::Log::Error(std::string("[AndroidUtils] ") + operation + " failed");
  }
  return neutral;
}

std::string Text(float value) { return ObjectUtils::NullSafeToString(value); }

}  // namespace

engine::AndroidBridge::Context AndroidUtils::GetCurrentContext() {
  if (!OnAndroid()) return {};
  return Guarded<engine::AndroidBridge::Context>("GetCurrentContext", {},
                                                 [] { return engine::AndroidBridge::GetApplicationContext(); });
}

std::optional<std::string> AndroidUtils::GetMetaDataValue(const std::string& key) {
  if (!OnAndroid()) return std::nullopt;
  return Guarded<std::optional<std::string>>("GetMetaDataValue", std::nullopt,
                                             [&] { return engine::AndroidBridge::GetMetaDataValue(key); });
}

std::optional<std::string> AndroidUtils::GetSystemLanguage() {
  if (!OnAndroid()) return std::nullopt;
  return Guarded<std::optional<std::string>>("GetSystemLanguage", std::nullopt,
                                             [] { return engine::AndroidBridge::GetCurrentLocaleLanguage(); });
}

float AndroidUtils::GetDisplayMetricsDensity() {
  return Guarded<float>("GetDisplayMetricsDensity", 1.0f, [] {
    // A 320 dpi display gives 320 / 160 = 2. An unknown DPI counts as 0 and fails the check below,
    // which also rejects NaN; the throw stays inside Guarded, so it is logged and the density
    // becomes 1.
    const float density = OnAndroid() ? engine::AndroidBridge::GetDisplayMetricsDensity()
                                      : engine::Device::DisplayDpi().value_or(0.0f) / kBaselineDpi;
    // A zero density would turn every conversion into nonsense (or a division by zero).
    if (!(density > 0)) throw std::runtime_error("the display reports no density");
    return density;
  });
}

float AndroidUtils::ConvertDpToPx(float dp) {
  const float density = GetDisplayMetricsDensity();
  // At density 2, 10 dp give 20.5, which truncates to 20; the added half makes truncation round to
  // the nearest pixel for positive sizes.
  const float px = density * dp + 0.5f;
  engine::Log::Info("[AndroidUtils] ConvertDpToPx dp:" + Text(dp) + ", density:" + Text(density) + ", px:" + Text(px));
  return px;
}

float AndroidUtils::ConvertPxToDp(float px) {
  const float density = GetDisplayMetricsDensity();
  // Adds its own half, so it does not exactly undo ConvertDpToPx: 20.5 px at density 2 give 10.75,
  // not 10.
  const float dp = px / density + 0.5f;
  engine::Log::Info("[AndroidUtils] ConvertPxToDp px:" + Text(px) + ", density:" + Text(density) + ", dp:" + Text(dp));
  return dp;
}

std::optional<std::string> AndroidUtils::GetDeviceId() {
  if (!OnAndroid()) return std::nullopt;
  return Guarded<std::optional<std::string>>("GetDeviceId", std::nullopt,
                                             [] { return engine::AndroidBridge::GetDeviceId(); });
}

}  // namespace zub
