#pragma once
// The player's state and its start-up command.

#include "core/ConfigurationSupport.h"

class PlayerCfg : public ConfigurationSupport {
 public:
  void DoConfig() override;
};
