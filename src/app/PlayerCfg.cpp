#include "app/PlayerCfg.h"

#include "player/PlayerCommand.h"
#include "player/PlayerManager.h"

void PlayerCfg::DoConfig() {
  injectionBinder().Bind<PlayerManager>().ToSingleton<PlayerManager>();
  // Fetched now, so that the player and its settings exist before the start command runs.
  injectionBinder().GetInstance<PlayerManager>()->Init();
  AddInitializeCommand<PlayerCommand>();
}
