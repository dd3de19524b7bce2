#pragma once
// What the player does, read once per frame: the primary pointer (mouse button 0 or the first
// finger; screen pixels, origin bottom-left, y up), the keys the game knows, the game pads, and
// whether the game is in front of the player. The window, the tests, the autoplay and a replay
// all feed the same queue of InputEvents, so a scripted drag or key press is indistinguishable
// from a real one.
//
// Keys and pads are read two ways: as steering (arrows, WASD, d-pad and left stick make one
// vector) and as navigation commands for the screens (Tab, arrows, Enter, Escape, pad buttons).
// While something claims the steering for the frame, arrows and d-pad steer only.
//
// Each engine has its own input; Input works on the one of the engine in use on this thread
// (see engine/Engine.h).

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/scene/Math.h"

namespace engine {

// What the player did this frame and what has arrived for the next one.
struct InputState {
  struct Pad {
    std::bitset<static_cast<size_t>(PadButton::Count)> buttons;
    Vector2 stick{};
  };

  std::vector<InputEvent> queue;
  bool down = false, up = false, held = false;
  Vector2 position{};
  std::bitset<static_cast<size_t>(Key::Count)> keys, keysDown;
  std::map<int32_t, Pad> pads;
  std::vector<NavCommand> nav;
  bool steeringClaimed = false;
  bool foreground = true, focusLost = false, focusGained = false;
  bool swallowNextDown = false;
  int rumbles = 0;
  std::function<void(float, float)> rumbleSink;
  std::function<void(const InputEvent&)> observer;
  bool multiTouchEnabled = false;
  std::function<void(std::vector<InputEvent>& events)> filter;  // see Input::SetFrameFilter
};

class Input {
 public:
  // Left-stick positions nearer the centre than this read as centred.
  static constexpr float kStickDeadZone = 0.25f;

  static bool GetMouseButtonDown(int button) { return button == 0 && State().down; }
  static bool GetMouseButtonUp(int button) { return button == 0 && State().up; }
  static bool GetMouseButton(int button) { return button == 0 && State().held; }
  static Vector2 mousePosition() { return State().position; }
  static int touchCount() { return State().held ? 1 : 0; }
  static bool multiTouchEnabled() { return State().multiTouchEnabled; }
  static void SetMultiTouchEnabled(bool enabled) { State().multiTouchEnabled = enabled; }

  static void Inject(PointerEvent event) { State().queue.emplace_back(event); }
  static void Inject(const InputEvent& event) { State().queue.push_back(event); }
  static void InjectDown(Vector2 p) { Inject(PointerEvent{PointerEventType::Down, p}); }
  static void InjectMove(Vector2 p) { Inject(PointerEvent{PointerEventType::Move, p}); }
  static void InjectUp(Vector2 p) { Inject(PointerEvent{PointerEventType::Up, p}); }
  static void InjectKey(Key key, bool down, uint8_t modifiers = kModNone) {
    Inject(KeyEvent{key, down, false, modifiers});
  }
  static void InjectFocus(bool foreground) { Inject(FocusEvent{foreground}); }

  // Keys: held now, or pressed this frame (auto-repeats are not presses).
  static bool GetKey(Key key) { return State().keys.test(Index(key)); }
  static bool GetKeyDown(Key key) { return State().keysDown.test(Index(key)); }
  // Pads connected now.
  static int padCount() { return static_cast<int>(State().pads.size()); }
  static bool GetPadButton(PadButton button);

  // Where keys and pads point the avatar: x right, y up, length 0..1. Opposite keys cancel;
  // a diagonal is no longer than a straight line; the stick gives the fractions between.
  static Vector2 steering();
  // Arrows and d-pad steer during this frame and move no focus.
  static void ClaimSteering() { State().steeringClaimed = true; }
  static bool steeringClaimed() { return State().steeringClaimed; }

  // This frame's screen commands, in the order pressed; auto-repeats of held keys included.
  static const std::vector<NavCommand>& navigation() { return State().nav; }
  static bool Navigated(NavCommand command);

  // The game is in front of the player; starts true. Lost and gained report this frame's
  // change. A press that brings the window back is swallowed: it meant "show me the game",
  // not a tap on whatever screen is up.
  static bool inForeground() { return State().foreground; }
  static bool focusLost() { return State().focusLost; }
  static bool focusGained() { return State().focusGained; }

  // A rumble on every connected pad; `strength` 0..1. Without pads (or without a window) it
  // is counted and goes nowhere.
  static void Rumble(float strength, float seconds);
  static int rumbleCount() { return State().rumbles; }
  using RumbleSink = std::function<void(float strength, float seconds)>;
  static void SetRumbleSink(RumbleSink sink) { State().rumbleSink = std::move(sink); }

  // Sees every event as the frame applies it, in order (a recorder of the run). Null: none.
  using Observer = std::function<void(const InputEvent&)>;
  static void SetObserver(Observer observer) { State().observer = std::move(observer); }

  // Sees, and may rewrite, the events a frame is about to apply, before they apply: a
  // recording keeps them, a replay swaps in the recorded ones. One at a time; Reset() clears it.
  using FrameFilter = std::function<void(std::vector<InputEvent>& events)>;
  static void SetFrameFilter(FrameFilter filter) { State().filter = std::move(filter); }

  // Frame phase 1: apply what arrived since the last frame.
  static void BeginFrame();
  // Forgets the queue, keys, pads, focus changes and the frame filter, keeping the settings.
  static void Reset();

  // A std::logic_error when no engine is in use on this thread.
  static InputState& State();

 private:
  using Pad = InputState::Pad;
  static constexpr size_t Index(Key key) { return static_cast<size_t>(key); }
  static void Apply(const PointerEvent& e);
  static void Apply(const KeyEvent& e);
  static void Apply(const PadEvent& e);
  static void Apply(const FocusEvent& e);
  static void ReleaseAll();
};

}  // namespace engine
