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

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/scene/Math.h"

namespace engine {

class Input {
 public:
  // Left-stick positions nearer the centre than this read as centred.
  static constexpr float kStickDeadZone = 0.25f;

  static bool GetMouseButtonDown(int button) { return button == 0 && _down; }
  static bool GetMouseButtonUp(int button) { return button == 0 && _up; }
  static bool GetMouseButton(int button) { return button == 0 && _held; }
  static Vector2 mousePosition() { return _position; }
  static int touchCount() { return _held ? 1 : 0; }
  static inline bool multiTouchEnabled = false;

  static void Inject(PointerEvent event) { _queue.emplace_back(event); }
  static void Inject(const InputEvent& event) { _queue.push_back(event); }
  static void InjectDown(Vector2 p) { Inject(PointerEvent{PointerEventType::Down, p}); }
  static void InjectMove(Vector2 p) { Inject(PointerEvent{PointerEventType::Move, p}); }
  static void InjectUp(Vector2 p) { Inject(PointerEvent{PointerEventType::Up, p}); }
  static void InjectKey(Key key, bool down, uint8_t modifiers = kModNone) {
    Inject(KeyEvent{key, down, false, modifiers});
  }
  static void InjectFocus(bool foreground) { Inject(FocusEvent{foreground}); }

  // Keys: held now, or pressed this frame (auto-repeats are not presses).
  static bool GetKey(Key key) { return _keys.test(Index(key)); }
  static bool GetKeyDown(Key key) { return _keysDown.test(Index(key)); }
  // Pads connected now.
  static int padCount() { return static_cast<int>(_pads.size()); }
  static bool GetPadButton(PadButton button);

  // Where keys and pads point the avatar: x right, y up, length 0..1. Opposite keys cancel;
  // a diagonal is no longer than a straight line; the stick gives the fractions between.
  static Vector2 steering();
  // Arrows and d-pad steer during this frame and move no focus.
  static void ClaimSteering() { _steeringClaimed = true; }
  static bool steeringClaimed() { return _steeringClaimed; }

  // This frame's screen commands, in the order pressed; auto-repeats of held keys included.
  static const std::vector<NavCommand>& navigation() { return _nav; }
  static bool Navigated(NavCommand command);

  // The game is in front of the player; starts true. Lost and gained report this frame's
  // change. A press that brings the window back is swallowed: it meant "show me the game",
  // not a tap on whatever screen is up.
  static bool inForeground() { return _foreground; }
  static bool focusLost() { return _focusLost; }
  static bool focusGained() { return _focusGained; }

  // A rumble on every connected pad; `strength` 0..1. Without pads (or without a window) it
  // is counted and goes nowhere.
  static void Rumble(float strength, float seconds);
  static int rumbleCount() { return _rumbles; }
  using RumbleSink = std::function<void(float strength, float seconds)>;
  static void SetRumbleSink(RumbleSink sink) { _rumbleSink = std::move(sink); }

  // Sees every event as the frame applies it, in order (a recorder of the run). Null: none.
  using Observer = std::function<void(const InputEvent&)>;
  static void SetObserver(Observer observer) { _observer = std::move(observer); }

  // Frame phase 1: apply what arrived since the last frame.
  static void BeginFrame();
  static void Reset();

 private:
  struct Pad {
    std::bitset<static_cast<size_t>(PadButton::Count)> buttons;
    Vector2 stick{};
  };

  static constexpr size_t Index(Key key) { return static_cast<size_t>(key); }
  static void Apply(const PointerEvent& e);
  static void Apply(const KeyEvent& e);
  static void Apply(const PadEvent& e);
  static void Apply(const FocusEvent& e);
  static void ReleaseAll();

  static inline std::vector<InputEvent> _queue;
  static inline bool _down = false, _up = false, _held = false;
  static inline Vector2 _position{};
  static inline std::bitset<static_cast<size_t>(Key::Count)> _keys, _keysDown;
  static inline std::map<int32_t, Pad> _pads;
  static inline std::vector<NavCommand> _nav;
  static inline bool _steeringClaimed = false;
  static inline bool _foreground = true, _focusLost = false, _focusGained = false;
  static inline bool _swallowNextDown = false;
  static inline int _rumbles = 0;
  static inline RumbleSink _rumbleSink;
  static inline Observer _observer;
};

}  // namespace engine
