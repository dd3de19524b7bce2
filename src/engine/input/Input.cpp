#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct KeyMeaning {
  Key key;
  Vector2 steer;
  bool navigates;  // arrows move the focus; WASD only steer
};

constexpr std::array<KeyMeaning, 8> kSteerKeys{{
    {Key::Left, {-1, 0}, true},
    {Key::Right, {1, 0}, true},
    {Key::Up, {0, 1}, true},
    {Key::Down, {0, -1}, true},
    {Key::A, {-1, 0}, false},
    {Key::D, {1, 0}, false},
    {Key::W, {0, 1}, false},
    {Key::S, {0, -1}, false},
}};

NavCommand DirectionCommand(Vector2 d) {
  if (d.x < 0) return NavCommand::Left;
  if (d.x > 0) return NavCommand::Right;
  return d.y > 0 ? NavCommand::Up : NavCommand::Down;
}

Vector2 Clamped(Vector2 v) {
  const float len = v.Length();
  return len > 1 ? v / len : v;
}

}  // namespace

bool Input::GetPadButton(PadButton button) {
  return std::any_of(_pads.begin(), _pads.end(),
                     [button](const auto& pad) { return pad.second.buttons.test(static_cast<size_t>(button)); });
}

bool Input::Navigated(NavCommand command) { return std::find(_nav.begin(), _nav.end(), command) != _nav.end(); }

Vector2 Input::steering() {
  Vector2 digital{};
  for (const KeyMeaning& k : kSteerKeys) {
    if (GetKey(k.key)) digital = digital + k.steer;
  }
  if (GetPadButton(PadButton::DpadLeft)) digital.x -= 1;
  if (GetPadButton(PadButton::DpadRight)) digital.x += 1;
  if (GetPadButton(PadButton::DpadUp)) digital.y += 1;
  if (GetPadButton(PadButton::DpadDown)) digital.y -= 1;
  // Two keys of one direction (Left and A) are still one direction.
  digital = {std::clamp(digital.x, -1.0f, 1.0f), std::clamp(digital.y, -1.0f, 1.0f)};
  Vector2 total = Clamped(digital);
  for (const auto& [id, pad] : _pads) {
    const float len = pad.stick.Length();
    if (len <= kStickDeadZone) continue;
    // Past the dead zone the stick's travel maps onto the whole range again.
    const float share = std::min(1.0f, (len - kStickDeadZone) / (1 - kStickDeadZone));
    total = total + pad.stick / len * share;
  }
  return Clamped(total);
}

void Input::Rumble(float strength, float seconds) {
  ++_rumbles;
  if (_rumbleSink) _rumbleSink(std::clamp(strength, 0.0f, 1.0f), std::max(seconds, 0.0f));
}

void Input::Apply(const PointerEvent& e) {
  if (e.type == PointerEventType::Down && _swallowNextDown) {
    _swallowNextDown = false;
    return;
  }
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

void Input::Apply(const KeyEvent& e) {
  const size_t i = Index(e.key);
  if (i >= _keys.size()) return;
  if (!e.down) {
    _keys.reset(i);
    return;
  }
  if (!e.repeat && !_keys.test(i)) _keysDown.set(i);
  _keys.set(i);
  const bool alt = (e.modifiers & kModAlt) != 0;
  switch (e.key) {
    case Key::Tab:
      _nav.push_back((e.modifiers & kModShift) ? NavCommand::Previous : NavCommand::Next);
      break;
    case Key::Enter:
      _nav.push_back(alt ? NavCommand::ToggleFullscreen : NavCommand::Submit);
      break;
    case Key::Space:
      _nav.push_back(NavCommand::Submit);
      break;
    case Key::Escape:
      _nav.push_back(NavCommand::Back);
      break;
    case Key::F11:
      if (!e.repeat) _nav.push_back(NavCommand::ToggleFullscreen);
      break;
    default:
      for (const KeyMeaning& k : kSteerKeys) {
        if (k.key == e.key && k.navigates) _nav.push_back(DirectionCommand(k.steer));
      }
      break;
  }
}

void Input::Apply(const PadEvent& e) {
  switch (e.kind) {
    case PadEvent::Kind::Added:
      _pads[e.pad];
      return;
    case PadEvent::Kind::Removed:
      _pads.erase(e.pad);
      return;
    case PadEvent::Kind::Axis: {
      Pad& pad = _pads[e.pad];
      (e.axis == PadAxis::LeftX ? pad.stick.x : pad.stick.y) = std::clamp(e.value, -1.0f, 1.0f);
      return;
    }
    case PadEvent::Kind::ButtonUp:
      _pads[e.pad].buttons.reset(static_cast<size_t>(e.button));
      return;
    case PadEvent::Kind::ButtonDown:
      break;
  }
  _pads[e.pad].buttons.set(static_cast<size_t>(e.button));
  switch (e.button) {
    case PadButton::A:
      _nav.push_back(NavCommand::Submit);
      break;
    case PadButton::B:
    case PadButton::Back:
      _nav.push_back(NavCommand::Back);
      break;
    case PadButton::DpadUp:
      _nav.push_back(NavCommand::Up);
      break;
    case PadButton::DpadDown:
      _nav.push_back(NavCommand::Down);
      break;
    case PadButton::DpadLeft:
      _nav.push_back(NavCommand::Left);
      break;
    case PadButton::DpadRight:
      _nav.push_back(NavCommand::Right);
      break;
    default:
      break;
  }
}

void Input::Apply(const FocusEvent& e) {
  if (e.foreground == _foreground) return;
  _foreground = e.foreground;
  if (_foreground) {
    _focusGained = true;
    _swallowNextDown = true;
  } else {
    _focusLost = true;
    // Keys let go while another window had them would otherwise stay held.
    ReleaseAll();
  }
}

void Input::ReleaseAll() {
  _keys.reset();
  for (auto& [id, pad] : _pads) pad = Pad{};
}

void Input::BeginFrame() {
  _down = _up = false;
  _keysDown.reset();
  _nav.clear();
  _steeringClaimed = false;
  _focusLost = _focusGained = false;
  // Moved out first: an observer or a handler may queue events for the next frame.
  std::vector<InputEvent> events = std::move(_queue);
  _queue.clear();
  for (const auto& e : events) {
    if (_observer) _observer(e);
    std::visit([](const auto& event) { Apply(event); }, e);
  }
  _swallowNextDown = false;
}

void Input::Reset() {
  _queue.clear();
  _down = _up = _held = false;
  _position = {};
  _keys.reset();
  _keysDown.reset();
  _pads.clear();
  _nav.clear();
  _steeringClaimed = false;
  _foreground = true;
  _focusLost = _focusGained = _swallowNextDown = false;
  _rumbles = 0;
}

}  // namespace engine
