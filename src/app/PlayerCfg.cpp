#include "app/PlayerCfg.h"

#include "player/PlayerCommand.h"

void PlayerCfg::DoConfig() {
  // PlayerManager: shared instance, fetched at once and Init() called, so that the player
  //   exists before the start command runs.
  AddInitializeCommand<PlayerCommand>();
}
