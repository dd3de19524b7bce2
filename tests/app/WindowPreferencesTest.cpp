#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/WindowPreferences.h"
#include "engine/Engine.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SdlRenderer.h"

namespace {

using engine::PlayerPrefs;

class WindowPreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override { PlayerPrefs::SetStore(std::make_unique<engine::MemoryPreferenceStore>()); }
  void TearDown() override { PlayerPrefs::SetStore(nullptr); }
};

struct ApplyCase {
  const char* name;
  int storedWidth, storedHeight, storedFullscreen;  // negative: not stored
  bool sizeGiven;
  int width, height;
  bool fullscreen;
};

TEST_F(WindowPreferencesTest, TheRememberedWindowOpensUnlessTheCommandLineGivesASize) {
  for (const ApplyCase& c :
       std::vector<ApplyCase>{{"nothing remembered", -1, -1, -1, false, 450, 800, false},
                              {"remembered", 600, 1000, 1, false, 600, 1000, true},
                              {"--window wins", 600, 1000, 0, true, 450, 800, false},
                              {"an unusable size is ignored", 20, 1000, 0, false, 450, 800, false}}) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::DeleteAll();
    if (c.storedWidth >= 0) PlayerPrefs::SetInt(WindowPreferences::kWidthKey, c.storedWidth);
    if (c.storedHeight >= 0) PlayerPrefs::SetInt(WindowPreferences::kHeightKey, c.storedHeight);
    if (c.storedFullscreen >= 0) PlayerPrefs::SetInt(WindowPreferences::kFullscreenKey, c.storedFullscreen);
    engine::EngineOptions options;
    WindowPreferences::Apply(options, c.sizeGiven);
    EXPECT_EQ(options.windowWidth, c.width);
    EXPECT_EQ(options.windowHeight, c.height);
    EXPECT_EQ(options.fullscreen, c.fullscreen);
  }
}

TEST_F(WindowPreferencesTest, TheWindowIsRememberedAtTheSizeThePlayerLeftIt) {
  engine::Engine engine;
  engine::SdlRenderer window(engine.options(), true);
  ASSERT_TRUE(window.ok());
  SDL_SetWindowSize(window.window(), 360, 640);
  window.PumpEvents();
  WindowPreferences::Remember(window);
  EXPECT_EQ(PlayerPrefs::GetInt(WindowPreferences::kWidthKey), 360);
  EXPECT_EQ(PlayerPrefs::GetInt(WindowPreferences::kHeightKey), 640);
  EXPECT_FALSE(PlayerPrefs::HasKey(WindowPreferences::kFullscreenKey)) << "windowed, as a new window opens";
}

// Leaving costs a durable write per key: a window as the next run opens it anyway writes none,
// unless the store remembers something else.
TEST_F(WindowPreferencesTest, AWindowAtTheDefaultsWritesOnlyOverWhatTheStoreRemembers) {
  engine::Engine engine;
  engine::SdlRenderer window(engine.options(), true);
  ASSERT_TRUE(window.ok());
  ASSERT_EQ(window.windowedWidth(), engine::EngineOptions{}.windowWidth);
  WindowPreferences::Remember(window);
  EXPECT_FALSE(PlayerPrefs::HasKey(WindowPreferences::kWidthKey));
  EXPECT_FALSE(PlayerPrefs::HasKey(WindowPreferences::kHeightKey));
  EXPECT_FALSE(PlayerPrefs::HasKey(WindowPreferences::kFullscreenKey));

  PlayerPrefs::SetInt(WindowPreferences::kWidthKey, 600);
  PlayerPrefs::SetInt(WindowPreferences::kFullscreenKey, 1);
  WindowPreferences::Remember(window);
  EXPECT_EQ(PlayerPrefs::GetInt(WindowPreferences::kWidthKey), engine::EngineOptions{}.windowWidth);
  EXPECT_EQ(PlayerPrefs::GetInt(WindowPreferences::kFullscreenKey, -1), 0);
  EXPECT_FALSE(PlayerPrefs::HasKey(WindowPreferences::kHeightKey));
}

}  // namespace
