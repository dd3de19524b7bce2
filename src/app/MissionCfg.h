/*
 * Declares the configuration step that binds the mission classes.
 */
#pragma once
// Missions.

#include "core/ConfigurationSupport.h"

class MissionCfg : public ConfigurationSupport {
 public:
  void DoConfig() override;
};
