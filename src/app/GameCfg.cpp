#include "app/GameCfg.h"

#include "game/GameCommand.h"
#include "game/ResManager.h"

void GameCfg::DoConfig() {
  BindSceneObject<ResManager>();
  // AlienManager: shared instance.
  // AlienCreatePosManager: value, a new object.
  // AlienViewCreater, MouseActionController: scene objects.
  // ReviewManager: value, a new object.
  // ComobCheckController, PropCreater: scene objects.
  // GameView -> GameMediator: mediator pair.
  AddInitializeCommand<GameCommand>();
}
