#pragma once
// Places the screens: a view made from its template goes under "Canvas/Root", every view is
// attached to the context (which creates its mediator) before it shows, and the views of
// the Panel kind are kept on a stack whose top is the one taking input.
//
// Views that are not panels are only activated: they keep the drawing order of their first
// creation, so a screen made later draws over one made earlier.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Handle.h"
#include "ui/PanelKeys.h"

class BasedView;
class Panel;
class ViewFactory;

namespace engine {
class GameObject;
}
namespace zub {
class Injector;
}

class PopupMediator {
 public:
  static constexpr const char* kRootPath = "Canvas/Root";

  void Inject(zub::Injector& in);
  // Looks up the popup root; without one, new screens stay where their template put them.
  void PostConstruct();

  // hideLast pauses the panel on top of the stack and pushes the opened panel.
  BasedView* OpenPanel(PanelKeys name, bool hideLast);
  BasedView* GetPanel(PanelKeys name);
  // Only the panel on top can be popped; the new top shows again.
  void PopPanel(PanelKeys name);
  // Hides and pops every panel, then opens this one.
  void RedirectTo(PanelKeys name);

  std::shared_ptr<ViewFactory> viewFactory;
  engine::GameObject* rootObject = nullptr;
  std::optional<PanelKeys> currentPanelName;

  // Bottom first. A panel whose object was destroyed has left the stack.
  std::vector<Panel*> panelStack();
  Panel* TopPanel();

 private:
  static std::string logTag() { return "[PopupMediator]"; }
  void DropDestroyedPanels();

  std::vector<engine::Ref<Panel>> _panelStack;
};
