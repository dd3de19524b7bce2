/*
 * Binds the mission manager as a singleton and registers the mission start command.
 */
#include "app/MissionCfg.h"

#include "player/MissionCommand.h"
#include "player/MissionManager.h"

void MissionCfg::DoConfig() {
  injectionBinder().Bind<MissionManager>().ToSingleton<MissionManager>();
  AddInitializeCommand<MissionCommand>();
}
