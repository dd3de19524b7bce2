/*
 * Looks up manifest meta-data through the engine's Android bridge, behind a platform check that
 * answers nullopt everywhere else.
 */
#include "env/AndroidUtils.h"

#include "engine/platform/AndroidBridge.h"
#include "engine/platform/Device.h"

std::optional<std::string> AndroidUtils::GetMetaDataValue(const std::string& key) {
  if (engine::Device::GetPlatform() != engine::RuntimePlatform::Android) return std::nullopt;
  return engine::AndroidBridge::GetMetaDataValue(key);
}
