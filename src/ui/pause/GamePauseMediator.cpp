/*
 * Sets up the view and passes its tap event on to the context as the end of the pause.
 */
#include "ui/pause/GamePauseMediator.h"

#include "core/AppEventType.h"

void GamePauseMediator::Inject(zub::Injector& in) { view->Inject(in); }

void GamePauseMediator::OnRegister() {
  view->Init();
  view->eventDispatcher()->AddListener(GamePauseView::kGamePauseOver,
                                       [this] { contextDispatcher->Dispatch(AppEventType::GamePauseOver); });
}
