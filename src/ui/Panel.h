#pragma once
// A screen that PopupMediator stacks: opening another screen over it pauses it (visible but
// deaf to the pointer), and popping it shows the one below again. Show and hide are
// immediate. "ViewShow" and "ViewClose" go out on the panel's own dispatcher.

#include "core/BasedView.h"
#include "engine/scene/Handle.h"
#include "ui/PanelKeys.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

class Panel : public BasedView {
 public:
  static constexpr const char* kViewShow = "ViewShow";
  static constexpr const char* kViewClose = "ViewClose";

  void Awake() override;

  void Show();
  void Hide();
  virtual void OnPause();

  // Added on first use when the object has none.
  engine::CanvasGroup* canvasGroup();

  PanelKeys panelName = PanelKeys::DemoAds;
  engine::Ref<engine::Button> closeButton;

 private:
  engine::Ref<engine::CanvasGroup> _canvasGroup;
};
