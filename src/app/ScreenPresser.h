#pragma once
// Presses the game's real buttons the way a finger does: a pointer down and up at the
// button's centre, through the engine's input queue, so the screens' own routing decides
// what is hit. Used by the scripted tour and the simulation.

#include <string>

#include "engine/input/InputEvent.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

class ScreenPresser {
 public:
  explicit ScreenPresser(engine::Engine& engine) : _engine(engine) {}

  // The first active object of that name in the scene, depth first; null when none.
  static engine::GameObject* FindActive(const std::string& name);
  // The first active object named `child` under the active object named `view`.
  static engine::GameObject* FindIn(const std::string& view, const std::string& child);

  // Presses at the centre of the object's rectangle; false when it has none.
  bool Press(engine::GameObject& target);
  // False when the view or its button is not on screen.
  bool PressIn(const std::string& view, const std::string& button);
  // A key pressed and let go, as from the keyboard (the back key is Escape).
  void PressKey(engine::Key key);

  // An ad covers the screens: the desktop network's full-screen ad or the demo panel.
  static bool AdShowing();
  // Presses the full-screen ad's close button; false while it offers none.
  bool CloseAd();

 private:
  engine::Engine& _engine;
};
