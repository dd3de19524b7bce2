#pragma once
// The start screen: a tap anywhere starts a game of the current mission, two buttons open
// the mission choice and the settings. The attract scene plays behind it.

#include <memory>

#include "core/BasedView.h"
#include "engine/scene/Handle.h"

class PlayerManager;
class StartViewAnimation;

namespace engine {
class Button;
class Text;
}  // namespace engine
namespace zub {
class Injector;
}

class StartPanelView : public BasedView {
 public:
  static constexpr const char* kShowGroupSelectPanelRequest = "ShowGroupSelectPanelRequest";
  static constexpr const char* kShowSettingPanelRequest = "ShowSettingPanelRequest";
  static constexpr const char* kGameStartRequest = "GameStartRequest";
  // The shared background under the canvas; the game field shows its group's picture there too.
  static constexpr const char* kBackgroundName = "bg";

  void Inject(zub::Injector& in);
  // Wires the buttons and the full-screen tap and sets the background; once, when the
  // mediator attaches.
  void Init();
  // Every return to the start screen starts the scene over, for the current group.
  void OnEnable() override;

  std::shared_ptr<PlayerManager> playerManager;
  engine::Ref<engine::Button> groupSelectBtn;
  engine::Ref<engine::Button> settingBtn;
  engine::Ref<StartViewAnimation> _startViewAnimation;
  // Shows the best score; optional.
  engine::Ref<engine::Text> bestText;
  // The full-screen tap, added by Init.
  engine::Ref<engine::Button> tapButton;

 private:
  void SetBackground();
  void ShowBestScore();
};
