/*
 * Passes the engine's device identifier through unchanged, keeping no copy.
 */
#include "game/GameUtils.h"

#include "engine/platform/Device.h"

std::string GameUtils::GetDeviceID() { return engine::Device::DeviceUniqueIdentifier(); }
