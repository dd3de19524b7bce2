#include "app/GameCfg.h"

#include "game/GameCommand.h"

void GameCfg::DoConfig() {
  // ResManager: scene object (the start scene's "Engine" object).
  // AlienManager: shared instance.
  // AlienCreatePosManager: value, a new object.
  // AlienViewCreater, MouseActionController: scene objects.
  // ReviewManager: value, a new object.
  // ComobCheckController, PropCreater: scene objects.
  // GameView -> GameMediator: mediator pair.
  AddInitializeCommand<GameCommand>();
}
