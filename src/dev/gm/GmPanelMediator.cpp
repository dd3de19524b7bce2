#include "dev/gm/GmPanelMediator.h"

#include "dev/gm/GmPanel.h"
#include "engine/scene/GameObject.h"
#include "ui/PanelKeys.h"
#include "ui/PopupMediator.h"
#include "zub/InjectionBinder.h"

void GmPanelMediator::Inject(zub::Injector& in) {
  popupMediator = in.Get<PopupMediator>();
  view->Inject(in);
}

void GmPanelMediator::OnRegister() {
  view->Init();
  view->eventDispatcher()->AddListener(GmPanel::kCloseRequest, [this] { Close(); });
}

void GmPanelMediator::Close() {
  popupMediator->PopPanel(PanelKeys::GmPanel);
  // Not on top of the stack (another panel opened over it): it goes all the same.
  if (view->gameObject().activeSelf()) view->Hide();
}
