/*
 * Turns queued pointer, key, pad and focus events into the state that the rest of the class reads.
 * BeginFrame drives it: it clears what lasts one frame, takes the queue, lets the filter rewrite
 * it, then hands each event to the observer and to the Apply overload for its type. Held keys,
 * pads and the pointer carry over between frames, while presses and navigation commands last until
 * the next BeginFrame. Steering is not stored but computed from the held state on each call.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/services/Services.h"

namespace engine {
namespace {

// One table serves both readings of a key: steering() sums the vectors of held keys, and the key
// Apply turns the navigating ones into focus commands.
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

// Expects a vector along one axis, as in kSteerKeys. x is tested first, so a diagonal would give
// Left or Right, and a zero vector gives Down.
NavCommand DirectionCommand(Vector2 d) {
  if (d.x < 0) return NavCommand::Left;
  if (d.x > 0) return NavCommand::Right;
  return d.y > 0 ? NavCommand::Up : NavCommand::Down;
}

// Shortens only: a vector of length 1 or less, zero included, comes back unchanged and is never
// divided.
Vector2 Clamped(Vector2 v) {
  const float len = v.Length();
  return len > 1 ? v / len : v;
}

}  // namespace

bool Input::GetPadButton(PadButton button) {
  InputState& s = State();
  return std::any_of(s.pads.begin(), s.pads.end(),
                     [button](const auto& pad) { return pad.second.buttons.test(static_cast<size_t>(button)); });
}

bool Input::Navigated(NavCommand command) {
  const auto& nav = State().nav;
  return std::find(nav.begin(), nav.end(), command) != nav.end();
}

Vector2 Input::steering() {
  InputState& s = State();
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
  // Right and Up together make (1, 1), length 1.41, which becomes about (0.71, 0.71).
  Vector2 total = Clamped(digital);
  for (const auto& [id, pad] : s.pads) {
    const float len = pad.stick.Length();
    if (len <= kStickDeadZone) continue;
    // Past the dead zone the stick's travel maps onto the whole range again.
    const float share = std::min(1.0f, (len - kStickDeadZone) / (1 - kStickDeadZone));
    // len is above the dead zone here, so it cannot be zero. A stick held at 0.625 yields (0.625 -
    // 0.25) / 0.75 = 0.5 in its own direction.
    total = total + pad.stick / len * share;
  }
  // Keys and several sticks add up, so the sum needs limiting again.
  return Clamped(total);
}

void Input::Rumble(float strength, float seconds) {
  InputState& s = State();
  ++s.rumbles;
  if (s.rumbleSink) s.rumbleSink(std::clamp(strength, 0.0f, 1.0f), std::max(seconds, 0.0f));
}

void Input::Apply(const PointerEvent& e) {
  InputState& s = State();
  // Returning before held is set also silences the matching Up, which raises up only after an
  // accepted Down.
  if (e.type == PointerEventType::Down && s.swallowNextDown) {
    s.swallowNextDown = false;
    return;
  }
  s.position = e.position;
  switch (e.type) {
    case PointerEventType::Down:
      // A Down while already held is no new press. A tap that starts and ends within one frame
      // leaves down and up both true and held false.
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

void Input::Apply(const KeyEvent& e) {
  InputState& s = State();
  const size_t i = Index(e.key);
  // bitset::set throws on an index past its size, so keys outside the range are dropped first.
  if (i >= s.keys.size()) return;
  if (!e.down) {
    s.keys.reset(i);
    return;
  }
  // An auto-repeat arriving after ReleaseAll marks the key held again without counting as a press.
  if (!e.repeat && !s.keys.test(i)) s.keysDown.set(i);
  s.keys.set(i);
  const bool alt = (e.modifiers & kModAlt) != 0;
  switch (e.key) {
    case Key::Tab:
      s.nav.push_back((e.modifiers & kModShift) ? NavCommand::Previous : NavCommand::Next);
      break;
    case Key::Enter:
      s.nav.push_back(alt ? NavCommand::ToggleFullscreen : NavCommand::Submit);
      break;
    case Key::Space:
      s.nav.push_back(NavCommand::Submit);
      break;
    case Key::Escape:
      s.nav.push_back(NavCommand::Back);
      break;
    case Key::F11:
      // Repeats are left out, since each would add another toggle while the key stays down.
      if (!e.repeat) s.nav.push_back(NavCommand::ToggleFullscreen);
      break;
    default:
      for (const KeyMeaning& k : kSteerKeys) {
        if (k.key == e.key && k.navigates) s.nav.push_back(DirectionCommand(k.steer));
      }
      break;
  }
}

void Input::Apply(const PadEvent& e) {
  InputState& s = State();
  switch (e.kind) {
    case PadEvent::Kind::Added:
      // Indexing creates a centred pad with no buttons down, and leaves one already listed as it
      // is.
      s.pads[e.pad];
      return;
    case PadEvent::Kind::Removed:
      s.pads.erase(e.pad);
      return;
    case PadEvent::Kind::Axis: {
      Pad& pad = s.pads[e.pad];
      (e.axis == PadAxis::LeftX ? pad.stick.x : pad.stick.y) = std::clamp(e.value, -1.0f, 1.0f);
      return;
    }
    case PadEvent::Kind::ButtonUp:
      s.pads[e.pad].buttons.reset(static_cast<size_t>(e.button));
      return;
    case PadEvent::Kind::ButtonDown:
      break;
  }
  s.pads[e.pad].buttons.set(static_cast<size_t>(e.button));
  switch (e.button) {
    case PadButton::A:
      s.nav.push_back(NavCommand::Submit);
      break;
    case PadButton::B:
    case PadButton::Back:
      s.nav.push_back(NavCommand::Back);
      break;
    case PadButton::DpadUp:
      s.nav.push_back(NavCommand::Up);
      break;
    case PadButton::DpadDown:
      s.nav.push_back(NavCommand::Down);
      break;
    case PadButton::DpadLeft:
      s.nav.push_back(NavCommand::Left);
      break;
    case PadButton::DpadRight:
      s.nav.push_back(NavCommand::Right);
      break;
    default:
      break;
  }
}

void Input::Apply(const FocusEvent& e) {
  InputState& s = State();
  // A repeated report of the same state raises no flags and releases nothing.
  if (e.foreground == s.foreground) return;
  s.foreground = e.foreground;
  if (s.foreground) {
    s.focusGained = true;
    s.swallowNextDown = true;
  } else {
    s.focusLost = true;
    // Keys let go while another window had them would otherwise stay held.
    ReleaseAll();
  }
}

void Input::ReleaseAll() {
  InputState& s = State();
  s.keys.reset();
  // Pads stay in the map, so padCount() does not change.
  for (auto& [id, pad] : s.pads) pad = Pad{};
}

InputState& Input::State() { return Services::Require("Input").Get<InputState>(); }

void Input::BeginFrame() {
  InputState& s = State();
  s.down = s.up = false;
  s.keysDown.reset();
  s.nav.clear();
  s.steeringClaimed = false;
  s.focusLost = s.focusGained = false;
  // Moved out first: an observer or a handler may queue events for the next frame.
  std::vector<InputEvent> events = std::move(s.queue);
  if (s.filter) s.filter(events);
  // A moved-from vector has unspecified contents. This also drops events the filter injected,
  // while those injected during the loop below wait for the next frame.
  s.queue.clear();
  for (const auto& e : events) {
    if (s.observer) s.observer(e);
    std::visit([](const auto& event) { Apply(event); }, e);
  }
  // Only a press applied in the same frame as the focus gain, and after it, is swallowed.
  s.swallowNextDown = false;
}

// The observer, the rumble sink and the multi-touch setting survive.
void Input::Reset() {
  InputState& s = State();
  s.queue.clear();
  s.filter = nullptr;
  s.down = s.up = s.held = false;
  s.position = {};
  s.keys.reset();
  s.keysDown.reset();
  s.pads.clear();
  s.nav.clear();
  s.steeringClaimed = false;
  s.foreground = true;
  s.focusLost = s.focusGained = s.swallowNextDown = false;
  s.rumbles = 0;
}

}  // namespace engine
