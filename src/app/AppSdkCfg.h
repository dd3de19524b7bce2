#pragma once
// Event tracking: the track services and the report manager. No start-up command.

#include "core/ConfigurationSupport.h"

class AppSdkCfg : public ConfigurationSupport {
 public:
  void DoConfig() override;
};
