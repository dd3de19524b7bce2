#pragma once
// Routes the primary pointer to buttons. Driven once per frame by the Update of the
// first active root canvas (it does the work for all of them), so the presses and clicks of
// a frame are delivered before the Update of anything under the canvas. Tests inject
// pointer events through Input and step the engine.
//
// A press goes to the nearest Button above the topmost raycast target under the
// pointer; the release clicks it when the topmost target's nearest Button is the same
// one. A target with no Button above it still swallows the pointer.

#include "engine/scene/Math.h"

namespace engine {

class Button;
class Graphic;
class Scene;

class EventSystem {
 public:
  // Handles this frame's pointer down and up; call once per frame.
  static void Process();

  // The topmost raycast target under a screen point (pixels, y up), or null.
  static Graphic* RaycastTop(Vector2 screen);
  static Graphic* RaycastTop(Scene& scene, Vector2 screen);
  // Whether a raycast target lies under the pointer right now (gameplay ignores
  // drags that start on the UI).
  static bool IsPointerOverUi();
  // The button held down by the pointer, if any.
  static Button* pressed();
  // Drops a button that goes away while held.
  static void Forget(Button* button);

 private:
  static Button* ButtonFor(Graphic* target);
};

}  // namespace engine
