#pragma once
// Sound: the audio manager of the start scene and its start-up command.

#include "core/ConfigurationSupport.h"

class AudioCfg : public ConfigurationSupport {
 public:
  void DoConfig() override;
};
