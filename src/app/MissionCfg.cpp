#include "app/MissionCfg.h"

#include "player/MissionCommand.h"

void MissionCfg::DoConfig() {
  // MissionManager: shared instance.
  AddInitializeCommand<MissionCommand>();
}
