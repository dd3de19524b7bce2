#pragma once
// The settings screen: sound, vibration and danger-hint toggles, stored by PlayerManager as soon
// as they change, and the way to the language screen. It closes by deactivating itself.

#include <memory>

#include "core/BasedView.h"
#include "engine/scene/Handle.h"

class PlayerManager;

namespace engine {
class Button;
}
namespace zub {
class IEventDispatcher;
class Injector;
}  // namespace zub

class SettingView : public BasedView {
 public:
  // Heard by the mediator, which leaves for the language screen.
  static constexpr const char* kOpenLanguageChangeEvent = "OpenLanguageChangeEvent";

  void Inject(zub::Injector& in);
  // Wires the five buttons; once, when the mediator attaches.
  void Init();
  // Shows the stored state of the toggles; on every opening.
  void SetBtnState();

  void OnAudioClick();
  void OnShakeClick();
  void OnDangerClick();
  void OnLanguageClick();
  void OnQuitClick();

  // Toggle children: "on" and "on_text" show the on state, "off" and "off_text" the off state.
  static void ShowToggleState(engine::Button& toggle, bool on);

  std::shared_ptr<PlayerManager> playerManager;
  std::shared_ptr<zub::IEventDispatcher> dispatcher;
  engine::Ref<engine::Button> quitBtn;
  engine::Ref<engine::Button> audioBtn;
  engine::Ref<engine::Button> shakeBtn;
  engine::Ref<engine::Button> dangerBtn;
  engine::Ref<engine::Button> languageBtn;

 private:
  void Wire(const engine::Ref<engine::Button>& button, void (SettingView::*handler)());
};
