#include "app/StartScene.h"

#include "app/AppContextView.h"
#include "engine/scene/GameObject.h"

engine::GameObject* StartScene::Build() {
  engine::GameObject* app = engine::GameObject::Create(kAppName);

  engine::GameObject* canvas = engine::GameObject::Create(kCanvasName);
  engine::GameObject::Create(kPopupRootName, &canvas->transform());

  engine::GameObject::Create(kEngineName);
  // The scene components ResManager, AlienViewCreater, MouseActionController,
  // ComobCheckController, PropCreater and AudioManager go onto Engine here, as their areas
  // provide them.

  // Last: the component wakes as it is added, and the whole start-up runs from there.
  app->AddComponent<AppContextView>();
  return app;
}
