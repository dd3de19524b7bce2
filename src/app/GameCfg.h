#pragma once
// Gameplay: the field's services, the scene components of the game and the game view.

#include "core/ConfigurationSupport.h"

class GameCfg : public ConfigurationSupport {
 public:
  void DoConfig() override;
};
