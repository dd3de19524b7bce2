#include "engine/input/Input.h"

#include "engine/services/Services.h"

namespace engine {

PointerState& Input::State() { return Services::Require("Input").Get<PointerState>(); }

void Input::BeginFrame() {
  PointerState& s = State();
  s.down = s.up = false;
  if (s.filter) s.filter(s.queue);
  for (const auto& e : s.queue) {
    s.position = e.position;
    switch (e.type) {
      case PointerEventType::Down:
        if (!s.held) s.down = true;
        s.held = true;
        break;
      case PointerEventType::Up:
        if (s.held) s.up = true;
        s.held = false;
        break;
      case PointerEventType::Move:
        break;
    }
  }
  s.queue.clear();
}

void Input::Reset() {
  PointerState& s = State();
  s.queue.clear();
  s.filter = nullptr;
  s.down = s.up = s.held = false;
  s.position = {};
}

}  // namespace engine
