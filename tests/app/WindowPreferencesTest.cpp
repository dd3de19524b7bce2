/*
 * Checks how the window's size and fullscreen state survive between runs through the preference
 * store. Apply copies remembered values into the engine options before a window opens, Of takes a
 * snapshot of the window once open, and Remember compares the window with that snapshot and stores
 * what changed. The last two tests open a real SDL window and stop early if that fails.
 */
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
  // A new in-memory store for each test, so no key carries over from another.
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

// 450 by 800 is what the options hold when nothing is applied. The last case shows that a size is
// taken or refused as a pair: width 20 is unusable, so the stored height of 1000 is dropped too
// and 800 stays.
TEST_F(WindowPreferencesTest, TheRememberedWindowOpensUnlessTheCommandLineGivesASize) {
  for (const ApplyCase& c :
       std::vector<ApplyCase>{{"nothing remembered", -1, -1, -1, false, 450, 800, false},
                              {"remembered", 600, 1000, 1, false, 600, 1000, true},
                              {"--window wins", 600, 1000, 0, true, 450, 800, false},
                              {"an unusable size is ignored", 20, 1000, 0, false, 450, 800, false}}) {
    SCOPED_TRACE(c.name);
    // The cases share the test's store, so the previous case's keys must go first.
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
  const WindowPreferences::Shown opened = WindowPreferences::Of(window);
  SDL_SetWindowSize(window.window(), 360, 640);
  // Lets the window process the resize before its size is read.
  window.PumpEvents();
  WindowPreferences::Remember(window, opened);
  EXPECT_EQ(PlayerPrefs::GetInt(WindowPreferences::kWidthKey), 360);
  EXPECT_EQ(PlayerPrefs::GetInt(WindowPreferences::kHeightKey), 640);
  EXPECT_FALSE(PlayerPrefs::HasKey(WindowPreferences::kFullscreenKey)) << "it stayed windowed, as it opened";
}

// Leaving costs a durable write per key: a window left as it opened writes none, even where
// the store remembers a size this screen could not give it; a size is written as a pair.
TEST_F(WindowPreferencesTest, OnlyWhatThePlayerChangedSinceTheWindowOpenedIsWritten) {
  engine::Engine engine;
  // Apply is not called, so the window opens at the default size while the store says 4000.
  PlayerPrefs::SetInt(WindowPreferences::kWidthKey, 4000);
  engine::SdlRenderer window(engine.options(), true);
  ASSERT_TRUE(window.ok());
  const WindowPreferences::Shown opened = WindowPreferences::Of(window);
  WindowPreferences::Remember(window, opened);
  EXPECT_EQ(PlayerPrefs::GetInt(WindowPreferences::kWidthKey), 4000);
  EXPECT_FALSE(PlayerPrefs::HasKey(WindowPreferences::kHeightKey));
  EXPECT_FALSE(PlayerPrefs::HasKey(WindowPreferences::kFullscreenKey));

  // Only the width changes, yet the height key, absent until now, must be written with it.
  SDL_SetWindowSize(window.window(), 380, opened.height);
  window.PumpEvents();
  WindowPreferences::Remember(window, opened);
  EXPECT_EQ(PlayerPrefs::GetInt(WindowPreferences::kWidthKey), 380);
  EXPECT_EQ(PlayerPrefs::GetInt(WindowPreferences::kHeightKey), opened.height);
  EXPECT_FALSE(PlayerPrefs::HasKey(WindowPreferences::kFullscreenKey));
}

}  // namespace
