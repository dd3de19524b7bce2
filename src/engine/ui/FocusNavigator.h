#pragma once
// Keys and pads on the screens: one button has the focus, Tab and Shift+Tab move it in reading
// order, arrows and the d-pad to the nearest button that way, and Enter, Space or the pad's A
// press it through the button's own click. Only buttons a tap could reach count: interactable,
// on screen and not covered by anything drawn above them, so a screen opened over another takes
// the focus with it, and the focus comes back to where it was when that screen closes.
//
// The ring shows from the first key or pad press (which only shows it) until the pointer goes
// down again, so a game played with the mouse looks exactly as before. While something claims
// the steering (the avatar during play), arrows and d-pad steer and leave the focus alone.
//
// Works in LateUpdate, after the frame's Updates have claimed the steering.

#include <functional>
#include <unordered_set>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Rect.h"

namespace engine {

class Button;

class FocusNavigator : public Component {
 public:
  struct Target {
    Button* button;
    Rect rect;  // screen pixels: all that catches the pointer for the button
  };
  // Picks the focus on a screen that just appeared from its buttons in reading order; null
  // (or no chooser) takes the first.
  using DefaultChooser = std::function<Button*(const std::vector<Button*>&)>;

  // The first navigator of the running scene, or null.
  static FocusNavigator* Current();

  void SetDefaultChooser(DefaultChooser chooser) { _chooser = std::move(chooser); }

  void LateUpdate() override;
  void OnDisable() override;

  Button* focused() const;
  bool ringVisible() const { return _ring.visible(); }
  const FocusRing& ring() const { return _ring; }

  // What a tap could press now, in reading order: top to bottom, left to right along a row.
  static std::vector<Target> Reachable();

 private:
  void Refocus(const std::vector<Target>& now);
  void Move(NavCommand command, const std::vector<Target>& now);
  Button* Choose(const std::vector<Target>& among) const;

  DefaultChooser _chooser;
  Ref<Button> _focus;
  // Buttons that lost the focus because something covered them, latest last.
  std::vector<Ref<Button>> _covered;
  std::unordered_set<ObjectHandle> _lastReachable;
  bool _active = false;
  FocusRing _ring;
};

}  // namespace engine
