#pragma once
// The primary pointer: mouse button 0 or the first finger. Positions are screen pixels
// with the origin at the bottom left and y up. The window, the tests and the autoplay
// all feed the same queue, so a scripted drag is indistinguishable from a real one.
// Each engine has its own pointer; Input works on the one of the engine in use on this
// thread (see engine/Engine.h).

#include <functional>
#include <vector>

#include "engine/scene/Math.h"

namespace engine {

enum class PointerEventType { Down, Move, Up };

struct PointerEvent {
  PointerEventType type;
  Vector2 position;
};

// What the pointer did this frame and what has arrived for the next one.
struct PointerState {
  std::vector<PointerEvent> queue;
  bool down = false, up = false, held = false;
  Vector2 position{};
  bool multiTouchEnabled = false;
  std::function<void(std::vector<PointerEvent>& events)> filter;  // see Input::SetFrameFilter
};

class Input {
 public:
  static bool GetMouseButtonDown(int button) { return button == 0 && State().down; }
  static bool GetMouseButtonUp(int button) { return button == 0 && State().up; }
  static bool GetMouseButton(int button) { return button == 0 && State().held; }
  static Vector2 mousePosition() { return State().position; }
  static int touchCount() { return State().held ? 1 : 0; }
  static bool multiTouchEnabled() { return State().multiTouchEnabled; }
  static void SetMultiTouchEnabled(bool enabled) { State().multiTouchEnabled = enabled; }

  static void Inject(PointerEvent event) { State().queue.push_back(event); }
  static void InjectDown(Vector2 p) { Inject({PointerEventType::Down, p}); }
  static void InjectMove(Vector2 p) { Inject({PointerEventType::Move, p}); }
  static void InjectUp(Vector2 p) { Inject({PointerEventType::Up, p}); }

  // Sees, and may rewrite, the events a frame is about to apply, before they apply: a
  // recording keeps them, a replay swaps in the recorded ones. One at a time; Reset() clears it.
  using FrameFilter = std::function<void(std::vector<PointerEvent>& events)>;
  static void SetFrameFilter(FrameFilter filter) { State().filter = std::move(filter); }

  // Frame phase 1: apply what arrived since the last frame.
  static void BeginFrame();
  // Forgets the queue, the button and the frame filter, keeping the settings.
  static void Reset();

  // A std::logic_error when no engine is in use on this thread.
  static PointerState& State();
};

}  // namespace engine
