#include "app/WindowPreferences.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SdlRenderer.h"

using engine::PlayerPrefs;

void WindowPreferences::Apply(engine::EngineOptions& options, bool sizeGiven) {
  if (!sizeGiven && PlayerPrefs::HasKey(kWidthKey) && PlayerPrefs::HasKey(kHeightKey)) {
    const int width = PlayerPrefs::GetInt(kWidthKey), height = PlayerPrefs::GetInt(kHeightKey);
    if (width >= kMinSide && height >= kMinSide) {
      options.windowWidth = width;
      options.windowHeight = height;
    }
  }
  options.fullscreen = PlayerPrefs::GetInt(kFullscreenKey, 0) == 1;
}

WindowPreferences::Shown WindowPreferences::Of(const engine::SdlRenderer& window) {
  return {window.windowedWidth(), window.windowedHeight(), window.fullscreen()};
}

// Each change is a write of the file, made durable, as the game ends: only what the player
// changed since the window opened is written (a size as a pair, which is how it is read).
void WindowPreferences::Remember(const engine::SdlRenderer& window, const Shown& opened) {
  const Shown now = Of(window);
  if ((now.width != opened.width || now.height != opened.height) && now.width >= kMinSide && now.height >= kMinSide) {
    PlayerPrefs::SetInt(kWidthKey, now.width);
    PlayerPrefs::SetInt(kHeightKey, now.height);
  }
  if (now.fullscreen != opened.fullscreen) PlayerPrefs::SetInt(kFullscreenKey, now.fullscreen ? 1 : 0);
}
