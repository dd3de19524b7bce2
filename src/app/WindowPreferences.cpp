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

void WindowPreferences::Remember(const engine::SdlRenderer& window) {
  if (window.windowedWidth() >= kMinSide && window.windowedHeight() >= kMinSide) {
    PlayerPrefs::SetInt(kWidthKey, window.windowedWidth());
    PlayerPrefs::SetInt(kHeightKey, window.windowedHeight());
  }
  PlayerPrefs::SetInt(kFullscreenKey, window.fullscreen() ? 1 : 0);
}
