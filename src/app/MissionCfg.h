#pragma once
// Missions.

#include "app/ConfigurationSupport.h"

class MissionCfg : public ConfigurationSupport {
 public:
  void DoConfig() override;
};
