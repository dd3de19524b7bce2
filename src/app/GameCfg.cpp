/*
 * Wires up gameplay: services and scene components go into the injection binder, GameView is
 * paired with GameMediator, and GameCommand is added as an initialize command last, after the
 * bindings and the view template are registered.
 */
#include "app/GameCfg.h"

#include <memory>

#include "game/AlienCreatePosManager.h"
#include "game/AlienManager.h"
#include "game/AlienViewCreater.h"
#include "game/ComobCheckController.h"
#include "game/GameCommand.h"
#include "game/GameMediator.h"
#include "game/GameView.h"
#include "game/GameViewTemplate.h"
#include "game/MouseActionController.h"
#include "game/PropCreater.h"
#include "game/ResManager.h"

void GameCfg::DoConfig() {
  BindSceneObject<ResManager>();
  injectionBinder().Bind<AlienManager>().ToSingleton<AlienManager>();
  // Unlike AlienManager, bound by type, this one is built here and bound as a finished instance.
  injectionBinder().Bind<AlienCreatePosManager>().ToValue(std::make_shared<AlienCreatePosManager>());
  BindSceneObject<AlienViewCreater>();
  BindSceneObject<MouseActionController>();
  BindSceneObject<ComobCheckController>();
  BindSceneObject<PropCreater>();
  mediationBinder().Bind<GameView>().To<GameMediator>();
  // The field screen opens from this template on the first game request.
  GameViewTemplate::Register();
  AddInitializeCommand<GameCommand>();
}
