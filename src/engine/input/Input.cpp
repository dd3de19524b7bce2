#include "engine/input/Input.h"

namespace engine {

void Input::BeginFrame() {
  _down = _up = false;
  if (_filter) _filter(_queue);
  for (const auto& e : _queue) {
    _position = e.position;
    switch (e.type) {
      case PointerEventType::Down:
        if (!_held) _down = true;
        _held = true;
        break;
      case PointerEventType::Up:
        if (_held) _up = true;
        _held = false;
        break;
      case PointerEventType::Move:
        break;
    }
  }
  _queue.clear();
}

void Input::Reset() {
  _queue.clear();
  _filter = nullptr;
  _down = _up = _held = false;
  _position = {};
}

}  // namespace engine
