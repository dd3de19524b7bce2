/*
 * Switches a screen between shown, paused and hidden through its CanvasGroup, then tells the
 * listeners on its own dispatcher.
 */
#include "ui/Panel.h"

#include <any>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

void Panel::Awake() { canvasGroup(); }

engine::CanvasGroup* Panel::canvasGroup() {
  if (!_canvasGroup) {
    auto* group = gameObject().GetComponent<engine::CanvasGroup>();
    if (!group) group = gameObject().AddComponent<engine::CanvasGroup>();
    _canvasGroup = group->RefTo(group);
  }
  return _canvasGroup.get();
}

void Panel::Show() {
  engine::CanvasGroup* group = canvasGroup();
  group->SetAlpha(1);
  group->SetBlocksRaycasts(true);
  group->SetInteractable(true);
  // The last sibling is drawn last, which puts this panel over its siblings.
  transform().SetAsLastSibling();
  gameObject().SetActive(true);
  eventDispatcher()->Dispatch(kViewShow, std::any(this));
}

void Panel::Hide() {
  engine::CanvasGroup* group = canvasGroup();
  group->SetAlpha(0);
  group->SetBlocksRaycasts(false);
  group->SetInteractable(false);
  gameObject().SetActive(false);
  eventDispatcher()->Dispatch(kViewClose);
}

// Alpha and the active state stay as they are, unlike in Hide, yet listeners get the same
// kViewClose. Show restores the input taken here.
void Panel::OnPause() {
  engine::CanvasGroup* group = canvasGroup();
  group->SetBlocksRaycasts(false);
  group->SetInteractable(false);
  eventDispatcher()->Dispatch(kViewClose);
}
