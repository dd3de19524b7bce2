#pragma once
// Device facts the game reports to outside services.

#include <string>

class GameUtils {
 public:
  // The engine's unique identifier of this device, the same on every run.
  static std::string GetDeviceID();
};
