/*
 * Translates SDL events into the game's own input and passes it to Input. Handle is the way in: it
 * tries an event as a focus change first, then sorts it by type, and drops what the game has no
 * value for. OpenPad and ClosePad keep the map of open pads by instance id, and button and stick
 * events count only for ids found there. Rumble runs the other way, from Input through a callback
 * that the constructor sets and the destructor removes.
 */
#include "engine/input/SdlInputSource.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/input/Input.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// Position is tried before symbol: on a French AZERTY keyboard the key labelled Z sits at
// SDL_SCANCODE_W, so it gives Key::W. Handle drops a key that yields nullopt.
std::optional<Key> KeyOf(const SDL_Keysym& k) {
  switch (k.scancode) {
    case SDL_SCANCODE_W:
      return Key::W;
    case SDL_SCANCODE_A:
      return Key::A;
    case SDL_SCANCODE_S:
      return Key::S;
    case SDL_SCANCODE_D:
      return Key::D;
    default:
      break;
  }
  switch (k.sym) {
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:  // the phone's back key
      return Key::Escape;
    case SDLK_F11:
      return Key::F11;
    default:
      return std::nullopt;
  }
}

// SDL's masks cover the left and right key alike, so left Shift with right Alt gives 1 | 2 = 3.
// Lock keys in `mod` are left out.
uint8_t ModifiersOf(Uint16 mod) {
  uint8_t m = kModNone;
  if (mod & KMOD_SHIFT) m |= kModShift;
  if (mod & KMOD_ALT) m |= kModAlt;
  if (mod & KMOD_CTRL) m |= kModCtrl;
  return m;
}

std::optional<PadButton> ButtonOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::DpadRight;
    default:
      return std::nullopt;
  }
}

// Nullopt means the event says nothing about focus, which is not the same as false: Handle then
// goes on to its other cases.
std::optional<bool> ForegroundOf(const SDL_Event& e) {
  if (e.type == SDL_APP_WILLENTERBACKGROUND) return false;
  if (e.type == SDL_APP_DIDENTERFOREGROUND) return true;
  if (e.type != SDL_WINDOWEVENT) return std::nullopt;
  switch (e.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
      return false;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
      return true;
    default:
      return std::nullopt;
  }
}

}  // namespace

SdlInputSource::SdlInputSource(Options options) : _options(options) {
  if (_options.pads) {
    // Pads already plugged in arrive as added events on the next pump, like hot-plugged ones.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
      // Remembers that the subsystem is ours to quit; Handle also opens pads only when this is
      // set.
      _started = true;
    } else {
      Log::Info(std::string("[Input] no game controllers: ") + SDL_GetError());
    }
  }
  // The callback holds `this`, so the object must stay at one address until the destructor takes
  // the callback back.
  Input::SetRumbleSink([this](float strength, float seconds) { Rumble(strength, seconds); });
}

SdlInputSource::~SdlInputSource() {
  // The callback goes first, so that no rumble reaches a closed pad; the pads are closed before
  // the subsystem they belong to.
  Input::SetRumbleSink(nullptr);
  for (auto& [id, pad] : _pads) SDL_GameControllerClose(pad);
  _pads.clear();
  if (_started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInputSource::OpenPad(int deviceIndex) {
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    Log::Warning(std::string("[Input] cannot open pad: ") + SDL_GetError());
    return;
  }
  // A device index only serves to open a pad and can shift as pads come and go. The instance id
  // stays with the connection, and later events carry it.
  const int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  if (_pads.contains(id)) {
    SDL_GameControllerClose(pad);  // SDL counts opens; one is ours already
    return;
  }
  _pads[id] = pad;
  const char* name = SDL_GameControllerName(pad);
  Log::Info(std::string("[Input] pad connected: ") + (name ? name : "unnamed"));
  Input::Inject(PadEvent{PadEvent::Kind::Added, id});
}

void SdlInputSource::ClosePad(int32_t id) {
  auto it = _pads.find(id);
  // A pad that failed to open is not in the map, so Input hears no Removed without an Added.
  if (it == _pads.end()) return;
  SDL_GameControllerClose(it->second);
  _pads.erase(it);
  Log::Info("[Input] pad disconnected");
  Input::Inject(PadEvent{PadEvent::Kind::Removed, id});
}

void SdlInputSource::Rumble(float strength, float seconds) {
  // Both motors get the same level: strength 0.5 becomes 32767 of 65535, and 0.25 seconds becomes
  // 250 ms.
  const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
  const auto ms = static_cast<Uint32>(seconds * 1000);
  for (auto& [id, pad] : _pads) {
    if (SDL_GameControllerHasRumble(pad)) SDL_GameControllerRumble(pad, level, level, ms);
  }
}

void SdlInputSource::Handle(const SDL_Event& e, bool keysTaken) {
  if (_options.focus) {
    if (std::optional<bool> foreground = ForegroundOf(e)) {
      Input::InjectFocus(*foreground);
      return;
    }
  }
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (keysTaken && e.type == SDL_KEYDOWN) return;  // releases always pass: no key stays held
      std::optional<Key> key = KeyOf(e.key.keysym);
      if (!key) return;
      Input::Inject(KeyEvent{*key, e.type == SDL_KEYDOWN, e.key.repeat != 0, ModifiersOf(e.key.keysym.mod)});
      return;
    }
    // SDL fills `which` differently in these two events: a device index when a pad is added, an
    // instance id when it is removed.
    case SDL_CONTROLLERDEVICEADDED:
      if (_started) OpenPad(e.cdevice.which);
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      ClosePad(e.cdevice.which);
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      if (!_pads.contains(e.cbutton.which)) return;
      std::optional<PadButton> button = ButtonOf(e.cbutton.button);
      if (!button) return;
      const auto kind = e.type == SDL_CONTROLLERBUTTONDOWN ? PadEvent::Kind::ButtonDown : PadEvent::Kind::ButtonUp;
      Input::Inject(PadEvent{kind, e.cbutton.which, *button});
      return;
    }
    case SDL_CONTROLLERAXISMOTION: {
      if (!_pads.contains(e.caxis.which)) return;
      // The raw range is lopsided: 32767 gives exactly 1, but -32768 gives slightly less than -1
      // and is clamped.
      const float value = std::max(-1.0f, static_cast<float>(e.caxis.value) / 32767.0f);
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        // The button is only a filler to reach the later fields; it has no meaning in an Axis
        // event.
        Input::Inject(PadEvent{PadEvent::Kind::Axis, e.caxis.which, PadButton::A, PadAxis::LeftX, value});
      } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        // SDL's y grows downwards; the game's grows up.
        Input::Inject(PadEvent{PadEvent::Kind::Axis, e.caxis.which, PadButton::A, PadAxis::LeftY, -value});
      }
      return;
    }
    default:
      return;
  }
}

}  // namespace engine
