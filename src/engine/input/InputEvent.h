#pragma once
// Everything the player can do to the game, as plain values: the primary pointer, keys, game
// pads and the window coming and going. The window, the tests, the autoplay and a replay all
// hand these to Input in the order they happened; nothing else reaches the game, so a run
// recorded at this boundary plays back exactly.

#include <cstdint>
#include <variant>

#include "engine/scene/Math.h"

namespace engine {

enum class PointerEventType { Down, Move, Up };

struct PointerEvent {
  PointerEventType type;
  Vector2 position;  // screen pixels, origin bottom-left, y up
};

// The keys the game reads. Anything else never reaches Input.
enum class Key : uint8_t { Left, Right, Up, Down, W, A, S, D, Tab, Enter, Space, Escape, F11, Count };

enum KeyModifier : uint8_t { kModNone = 0, kModShift = 1, kModAlt = 2, kModCtrl = 4 };

struct KeyEvent {
  Key key;
  bool down;
  bool repeat = false;    // the system's auto-repeat of a held key
  uint8_t modifiers = 0;  // KeyModifier bits held at the time
};

// Buttons and the left stick of a pad, named by position as SDL's game controller layer
// names them (A is the bottom face button).
enum class PadButton : uint8_t { A, B, X, Y, Back, Start, DpadUp, DpadDown, DpadLeft, DpadRight, Count };
enum class PadAxis : uint8_t { LeftX, LeftY };

struct PadEvent {
  enum class Kind : uint8_t { Added, Removed, ButtonDown, ButtonUp, Axis };
  Kind kind;
  int32_t pad = 0;  // the pad's id for as long as it stays connected
  PadButton button = PadButton::A;
  PadAxis axis = PadAxis::LeftX;
  float value = 0;  // axis position, -1..1; x right, y up
};

// The game in front of the player (focused, not minimised, not sent to the background by the
// phone) or not.
struct FocusEvent {
  bool foreground;
};

using InputEvent = std::variant<PointerEvent, KeyEvent, PadEvent, FocusEvent>;

// What keys and pad buttons mean to the screens, in the order they were pressed.
enum class NavCommand : uint8_t {
  Next,      // Tab
  Previous,  // Shift+Tab
  Up,
  Down,
  Left,
  Right,
  Submit,            // Enter, Space, pad A
  Back,              // Escape, pad B or Back
  ToggleFullscreen,  // F11, Alt+Enter
};

}  // namespace engine
