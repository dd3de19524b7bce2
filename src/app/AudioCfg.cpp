#include "app/AudioCfg.h"

#include "game/AudioCommand.h"

void AudioCfg::DoConfig() {
  // AudioManager: scene object (the start scene's "Engine" object).
  AddInitializeCommand<AudioCommand>();
}
