#pragma once
// The game window's size and full-screen state, remembered in the preference store from one
// run to the next. A size given on the command line wins over the remembered one; the state
// is remembered as the player left it (the windowed size, also when the game ends full screen).

#include "engine/Engine.h"

namespace engine {
class SdlRenderer;
}

class WindowPreferences {
 public:
  static constexpr const char* kWidthKey = "WindowWidth";
  static constexpr const char* kHeightKey = "WindowHeight";
  static constexpr const char* kFullscreenKey = "WindowFullscreen";
  // Smaller remembered sizes are not a window one could use; they are ignored.
  static constexpr int kMinSide = 100;

  // Fills in the remembered size (unless `sizeGiven`) and full-screen state.
  static void Apply(engine::EngineOptions& options, bool sizeGiven);
  // The window's size (windowed) and full-screen state.
  struct Shown {
    int width = 0, height = 0;
    bool fullscreen = false;
  };
  static Shown Of(const engine::SdlRenderer& window);
  // Stores what the player changed since the window was `opened`; a window left as it opened
  // (also one the screen made smaller than the remembered size) changes nothing.
  static void Remember(const engine::SdlRenderer& window, const Shown& opened);
};
