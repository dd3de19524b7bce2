#pragma once
// The cheat panel: three buttons over the running game. It opens from the console's
// "GM Panel" button and closes with its own close button.
//
// Level up and the props act on a game on the field; without one they only say so in the
// log, because starting a game from here would open screens over the panel and leave it
// deaf to the pointer.

#include <memory>

#include "engine/scene/Handle.h"
#include "ui/Panel.h"

class GameSession;
class PlayerManager;
class PropCreater;

namespace engine {
class Button;
}

namespace zub {
class Injector;
}

class GmPanel : public Panel {
 public:
  static constexpr const char* kCloseRequest = "GmPanelCloseRequest";
  static constexpr int kUpgradeExp = 1000;
  static constexpr int kPropsPerPress = 2;

  // Opens the panel over whatever shows, or closes it when it is open; true when it opened.
  static bool Toggle();

  void Inject(zub::Injector& in);
  // Wires the buttons; once, when the mediator attaches.
  void Init();

  // 1000 experience through the player's experience update.
  void UpgradeLevel();
  // Every mission unlocked in the preference store; the player state reads it at the next
  // start (the `unlock` command also unlocks them at once).
  void SetMaxGroup();
  // Two props of random kinds at the developer's spawn point.
  void RandomCreateProp();

  std::shared_ptr<PlayerManager> playerManager;
  std::shared_ptr<PropCreater> propCreater;
  std::shared_ptr<GameSession> session;

  engine::Ref<engine::Button> upgradeLevelBtn;
  engine::Ref<engine::Button> setMaxGroupBtn;
  engine::Ref<engine::Button> randomPropBtn;

 private:
  bool GameOnField(const char* action) const;
};
