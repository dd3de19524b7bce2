#pragma once
// Event tracking: the attribution and analytics track services behind one multi service,
// the report manager (listening from here on), and the attribution tokens of the 17
// attributed events, read from "social.adjust.events.<event id>.android-token" and
// ".ios-token" (credentials: an empty one means "no token"). No start-up command.

#include <string>

#include "core/ConfigurationSupport.h"

class AppSdkCfg : public ConfigurationSupport {
 public:
  static constexpr const char* kTokenKeyPrefix = "social.adjust.events.";

  void DoConfig() override;

  static std::string TokenKey(const std::string& eventId, bool ios);
};
