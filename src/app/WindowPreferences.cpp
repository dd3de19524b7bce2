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

namespace {

// Each change is a write of the file, made durable, as the game ends: a value the store does
// not hold that is what the next run opens with anyway is left out.
void Keep(const char* key, int value, int opensWith) {
  if (PlayerPrefs::HasKey(key) || value != opensWith) PlayerPrefs::SetInt(key, value);
}

}  // namespace

void WindowPreferences::Remember(const engine::SdlRenderer& window) {
  const engine::EngineOptions defaults;
  if (window.windowedWidth() >= kMinSide && window.windowedHeight() >= kMinSide) {
    Keep(kWidthKey, window.windowedWidth(), defaults.windowWidth);
    Keep(kHeightKey, window.windowedHeight(), defaults.windowHeight);
  }
  Keep(kFullscreenKey, window.fullscreen() ? 1 : 0, defaults.fullscreen ? 1 : 0);
}
