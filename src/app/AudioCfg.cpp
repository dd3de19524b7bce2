/*
 * Binds the scene's AudioManager and adds AudioCommand to the start-up commands.
 */
#include "app/AudioCfg.h"

#include "game/AudioCommand.h"
#include "game/AudioManager.h"

void AudioCfg::DoConfig() {
  BindSceneObject<AudioManager>();
  AddInitializeCommand<AudioCommand>();
}
