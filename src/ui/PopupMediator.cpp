/*
 * Opens, stacks and closes screens that the view factory supplies by key. OpenPanel places a view,
 * binds it to the context, pauses the old top and shows the new panel; PopPanel and RedirectTo
 * undo this from the top down. Stack reads first drop destroyed panels, so the top is a live one.
 */
#include "ui/PopupMediator.h"

#include <algorithm>

#include "core/BasedView.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "ui/Panel.h"
#include "ui/ViewFactory.h"
#include "zub/InjectionBinder.h"

void PopupMediator::Inject(zub::Injector& in) { viewFactory = in.Get<ViewFactory>(); }

void PopupMediator::PostConstruct() {
  rootObject = engine::GameObject::Find(kRootPath);
  if (!rootObject) engine::Log::Warning(logTag() + " no " + kRootPath + " in the scene");
}

void PopupMediator::DropDestroyedPanels() {
  std::erase_if(_panelStack,
                [](const engine::Ref<Panel>& panel) { return !panel || panel->gameObject().IsDestroying(); });
}

std::vector<Panel*> PopupMediator::panelStack() {
  DropDestroyedPanels();
  std::vector<Panel*> out;
  for (const auto& panel : _panelStack) out.push_back(panel.get());
  return out;
}

Panel* PopupMediator::TopPanel() {
  DropDestroyedPanels();
  return _panelStack.empty() ? nullptr : _panelStack.back().get();
}

BasedView* PopupMediator::GetPanel(PanelKeys name) {
  BasedView* view = viewFactory->GetView(name);
  if (!view) engine::Log::Warning("Not found view " + PanelKeyName(name));
  return view;
}

BasedView* PopupMediator::OpenPanel(PanelKeys name, bool hideLast) {
  BasedView* view = viewFactory->GetView(name);
  if (!view) {
    engine::Log::Warning(logTag() + " Not found view " + PanelKeyName(name));
    return nullptr;
  }

  engine::Transform& transform = view->transform();
  // Only a view without a parent is moved under the root; one that already has its place in the
  // scene keeps it.
  if (!transform.parent() && rootObject) {
    transform.SetParent(&rootObject->transform(), false);
    transform.SetLocalPosition({0, 0, 0});
  }

  auto* panel = dynamic_cast<Panel*>(view);
  if (panel) {
    panel->panelName = name;
  } else {
    view->gameObject().SetActive(true);
  }
  // Every opening, not only the first: a view placed in the scene gets its mediator too,
  // and registering again does nothing.
  view->BindToContext();

  // Read before the push below, so it is the previous screen that gets paused.
  Panel* top = TopPanel();
  if (top && hideLast) top->OnPause();

  if (panel) {
    // With hideLast false the panel shows without joining the stack, so this opening adds nothing
    // for PopPanel to close.
    if (hideLast) _panelStack.push_back(panel->RefTo(panel));
    panel->Show();
  }

  currentPanelName = name;
  engine::Log::Info(logTag() + " " + std::to_string(_panelStack.size()));
  return view;
}

void PopupMediator::PopPanel(PanelKeys name) {
  DropDestroyedPanels();
  if (_panelStack.empty()) return;
  BasedView* view = viewFactory->GetView(name);
  // With A below B on the stack, popping A changes nothing, while popping B hides B and shows A.
  if (view && view == _panelStack.back().get()) {
    Panel* popped = _panelStack.back().get();
    _panelStack.pop_back();
    popped->Hide();
    if (Panel* top = TopPanel()) top->Show();
  }
  engine::Log::Info("[Popupmediator] " + std::to_string(_panelStack.size()));
}

void PopupMediator::RedirectTo(PanelKeys name) {
  DropDestroyedPanels();
  engine::Log::Info(logTag() + " " + std::to_string(_panelStack.size()));
  while (!_panelStack.empty()) {
    Panel* panel = _panelStack.back().get();
    // Taken off before Hide, so a ViewClose listener that reads the stack no longer finds this
    // panel. Unlike PopPanel, the panels below aren't shown in between.
    _panelStack.pop_back();
    panel->Hide();
  }
  OpenPanel(name, true);
}
