#pragma once
// Turns SDL's keyboard, game controller and window events into InputEvents. Pads go through
// SDL's game controller layer, so any pad SDL knows has A, B, Back, a d-pad and a left stick
// in the same places; pads plugged in while the game runs work at once. Rumbles asked of
// Input play on every open pad that can rumble.
//
// WASD are read by position on the keyboard (scancodes), so they steer the same on any
// layout; the other keys by what they say.

#include <cstdint>
#include <map>

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class SdlInputSource {
 public:
  struct Options {
    bool pads = true;   // open game controllers (not for offscreen runs: a pad on the desk
                        // must not steer a test)
    bool focus = true;  // report the window going to the background
  };

  explicit SdlInputSource(Options options);
  ~SdlInputSource();
  SdlInputSource(const SdlInputSource&) = delete;
  SdlInputSource& operator=(const SdlInputSource&) = delete;

  // Window and pad events always; keys only when `keysTaken` is false (the developer console
  // may be typing them).
  void Handle(const SDL_Event& event, bool keysTaken);
  int openPads() const { return static_cast<int>(_pads.size()); }

 private:
  void OpenPad(int deviceIndex);
  void ClosePad(int32_t id);
  void Rumble(float strength, float seconds);

  Options _options;
  bool _started = false;
  std::map<int32_t, _SDL_GameController*> _pads;
};

}  // namespace engine
