#include "app/StartScene.h"

#include "ads/DemoAdsView.h"
#include "app/AppContextView.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/AlienViewCreater.h"
#include "game/AudioManager.h"
#include "game/ComobCheckController.h"
#include "game/GameView.h"
#include "game/MouseActionController.h"
#include "game/PropCreater.h"
#include "game/ResManager.h"
#include "ui/ScreenKeys.h"

engine::GameObject* StartScene::Build() {
  engine::GameObject* app = engine::GameObject::Create(kAppName);

  engine::GameObject* canvas = engine::GameObject::Create(kCanvasName);
  canvas->AddComponent<engine::Canvas>();
  // The field's backdrop, below every screen; the game view finds it two levels above itself
  // and shows it, with the current group's picture, when a game opens.
  engine::GameObject* fieldBg = engine::GameObject::Create(GameView::kBgName, &canvas->transform());
  auto* fieldBgRect = fieldBg->AddComponent<engine::RectTransform>();
  fieldBgRect->SetAnchors({0, 0}, {1, 1});
  fieldBgRect->SetOffsets({0, 0}, {0, 0});
  fieldBg->AddComponent<engine::Image>();
  fieldBg->SetActive(false);
  // The popup root spans the whole design area, so screens lay out against all of it.
  auto* popupRoot =
      engine::GameObject::Create(kPopupRootName, &canvas->transform())->AddComponent<engine::RectTransform>();
  popupRoot->SetAnchors({0, 0}, {1, 1});
  popupRoot->SetOffsets({0, 0}, {0, 0});
  // Over every screen; hidden until the demo ads provider shows something.
  DemoAdsView::Build(canvas->transform());

  engine::GameObject* engineObject = engine::GameObject::Create(kEngineName);
  engineObject->AddComponent<ResManager>();
  engineObject->AddComponent<AudioManager>();
  engineObject->AddComponent<AlienViewCreater>();
  engineObject->AddComponent<MouseActionController>();
  engineObject->AddComponent<ComobCheckController>();
  engineObject->AddComponent<PropCreater>();

  // Keys and pads on the screens: the focus ring, Enter, and each screen's back key.
  engine::GameObject* navigation = engine::GameObject::Create(kNavigationName);
  navigation->AddComponent<engine::FocusNavigator>();
  navigation->AddComponent<ScreenKeys>();

  // Last: the component wakes as it is added, and the whole start-up runs from there.
  app->AddComponent<AppContextView>();
  return app;
}
