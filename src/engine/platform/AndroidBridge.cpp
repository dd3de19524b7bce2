/*
 * Stubs that keep no state: each getter gives the same empty, zero or null answer whatever it is
 * asked, and the clipboard setter drops its text, so a later read still finds nothing.
 */
#include "engine/platform/AndroidBridge.h"

namespace engine {

AndroidBridge::Context AndroidBridge::GetApplicationContext() { return {}; }
std::optional<std::string> AndroidBridge::GetMetaDataValue(const std::string&) { return std::nullopt; }
std::optional<std::string> AndroidBridge::GetCurrentLocaleLanguage() { return std::nullopt; }
float AndroidBridge::GetDisplayMetricsDensity() { return 0.0f; }
std::optional<std::string> AndroidBridge::GetDeviceId() { return std::nullopt; }
std::optional<std::string> AndroidBridge::GetPrimaryClipText() { return std::nullopt; }
void AndroidBridge::SetPrimaryClip(const std::string&, const std::string&) {}

}  // namespace engine
