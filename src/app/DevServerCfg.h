#pragma once
// `--server URL` (development builds): installs server messaging against that game service
// and says hello once the game has started. Without the option nothing of the messaging
// layer is installed and the game talks to no server.

#include <optional>
#include <string>

#include "core/ConfigurationSupport.h"

class DevServerCfg : public ConfigurationSupport {
 public:
  // Set before the application context is created; nullopt leaves messaging out.
  static void Install(std::optional<std::string> serviceUrl);
  static const std::optional<std::string>& serviceUrl();

  void DoConfig() override;
};
