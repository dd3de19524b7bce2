/*
 * Reads a named flag through the iOS bridge and logs each answer as True or False.
 */
#include "env/ZubIosEnv.h"

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/platform/IosBridge.h"

bool ZubIosEnv::GetBool(const std::string& name) {
  const bool value = engine::IosBridge::GetBool(name);
  engine::Log::Info(fmt::format("[ZubIosEnv] ${} = ${}", name, value ? "True" : "False"));
  return value;
}
