#pragma once
// What the back key (Escape, the phone's back, the pad's B or Back) does on each screen, and
// which button takes the focus when a screen comes up. The topmost screen decides: during play
// back pauses the game (the idle pause's own path), on the screens over it back presses the
// button a finger would use to leave, and a screen without one ignores it. Every action goes
// through the buttons' click or the avatar controller, never around them.

#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class ScreenKeys : public engine::Component {
 public:
  enum class Back { None, PressButton, PauseGame };

  struct Screen {
    std::string_view view;         // the screen's object name
    Back back;                     // what the back key does there
    std::string_view backButton;   // PressButton: the child pressed; empty: the screen itself
    std::string_view focusButton;  // the child focused when the screen comes up; empty: the first
  };

  static const std::vector<Screen>& Table();
  // The topmost active screen the table knows, or null; `object` gets its object.
  static const Screen* TopScreen(engine::GameObject** object = nullptr);
  // The back action of the topmost screen; false when it has none (or none could run).
  static bool DoBack();
  // The button among `candidates` (in reading order) the table wants focused, or null.
  static engine::Button* PreferredFocus(const std::vector<engine::Button*>& candidates);

  // Gives the focus navigator on this object the table's choice of focus.
  void Awake() override;
  void Update() override;
};
