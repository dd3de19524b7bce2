#pragma once
// The player's state and its start-up command.

#include "app/ConfigurationSupport.h"

class PlayerCfg : public ConfigurationSupport {
 public:
  void DoConfig() override;
};
