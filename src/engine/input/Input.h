#pragma once
// The primary pointer: mouse button 0 or the first finger. Positions are screen pixels
// with the origin at the bottom left and y up. The window, the tests and the autoplay
// all feed the same queue, so a scripted drag is indistinguishable from a real one.

#include <functional>
#include <vector>

#include "engine/scene/Math.h"

namespace engine {

enum class PointerEventType { Down, Move, Up };

struct PointerEvent {
  PointerEventType type;
  Vector2 position;
};

class Input {
 public:
  static bool GetMouseButtonDown(int button) { return button == 0 && _down; }
  static bool GetMouseButtonUp(int button) { return button == 0 && _up; }
  static bool GetMouseButton(int button) { return button == 0 && _held; }
  static Vector2 mousePosition() { return _position; }
  static int touchCount() { return _held ? 1 : 0; }
  static inline bool multiTouchEnabled = false;

  static void Inject(PointerEvent event) { _queue.push_back(event); }
  static void InjectDown(Vector2 p) { Inject({PointerEventType::Down, p}); }
  static void InjectMove(Vector2 p) { Inject({PointerEventType::Move, p}); }
  static void InjectUp(Vector2 p) { Inject({PointerEventType::Up, p}); }

  // Sees, and may rewrite, the events a frame is about to apply, before they apply: a
  // recording keeps them, a replay swaps in the recorded ones. One at a time; Reset() clears it.
  using FrameFilter = std::function<void(std::vector<PointerEvent>& events)>;
  static void SetFrameFilter(FrameFilter filter) { _filter = std::move(filter); }

  // Frame phase 1: apply what arrived since the last frame.
  static void BeginFrame();
  static void Reset();

 private:
  static inline std::vector<PointerEvent> _queue;
  static inline FrameFilter _filter;
  static inline bool _down = false, _up = false, _held = false;
  static inline Vector2 _position{};
};

}  // namespace engine
