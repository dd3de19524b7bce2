#pragma once
// Opens screens by key for the rest of the game and remembers what each key last opened.

#include <map>
#include <memory>

#include "engine/scene/Handle.h"
#include "ui/PanelKeys.h"

class BasedView;
class PopupMediator;

namespace zub {
class Injector;
}

class UIPopupManager {
 public:
  void Inject(zub::Injector& in);

  // Pauses the panel on top and opens this one over it; null when the key has no screen.
  BasedView* OpenPanel(PanelKeys type);
  template <class V>
  V* OpenPanel(PanelKeys type) {
    return dynamic_cast<V*>(OpenPanel(type));
  }
  // What the latest opening of the key returned; null before the first and once its object
  // is gone.
  BasedView* GetPanel(PanelKeys type) const;

  std::shared_ptr<PopupMediator> popupMediator;

 private:
  std::map<PanelKeys, engine::Ref<BasedView>> _activePanels;
};
