/*
 * Passes each opening on to the mediator and files the result under its key for later lookups.
 */
#include "ui/UIPopupManager.h"

#include "core/BasedView.h"
#include "ui/PopupMediator.h"
#include "zub/InjectionBinder.h"

void UIPopupManager::Inject(zub::Injector& in) { popupMediator = in.Get<PopupMediator>(); }

BasedView* UIPopupManager::OpenPanel(PanelKeys type) {
  BasedView* view = popupMediator->OpenPanel(type, true);
  // A failed opening overwrites the key's earlier entry with an empty reference.
  _activePanels[type] = view ? view->RefTo(view) : engine::Ref<BasedView>();
  return view;
}

BasedView* UIPopupManager::GetPanel(PanelKeys type) const {
  auto it = _activePanels.find(type);
  return it == _activePanels.end() ? nullptr : it->second.get();
}
