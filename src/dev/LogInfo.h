#pragma once
// One message the console captured. The kinds keep the numbers consoles of this game have
// always used; the engine's log reports Log, Warning and Error.

#include <cstdint>
#include <string>

enum class LogType : int32_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

struct LogInfo {
  std::string logString;
  std::string stackTrace;
  LogType logType = LogType::Log;
  // Display height in pixels, measured when first drawn; 0 until then.
  float height = 0;
};
