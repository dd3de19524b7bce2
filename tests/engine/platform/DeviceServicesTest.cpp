/*
 * Checks clipboard text and haptic pulses on a machine that may lack a display or a haptic device.
 * The clipboard test goes from no video subsystem to a live one and back, so its steps depend on
 * their order, and the haptics test resets the static pulse count around its work.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Haptics.h"
#include "support/LogRecorder.h"

namespace {

TEST(Clipboard, KeepsTextInMemoryWithoutVideoAndUsesSdlWithIt) {
  ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  engine::Clipboard::SetText("");
  EXPECT_EQ(engine::Clipboard::GetText(), "");
  engine::Clipboard::SetText("abc");
  EXPECT_EQ(engine::Clipboard::GetText(), "abc");

  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  engine::Clipboard::SetText("สวัสดี 42");
  EXPECT_EQ(engine::Clipboard::GetText(), "สวัสดี 42");
  char* fromSdl = SDL_GetClipboardText();
  EXPECT_STREQ(fromSdl, "สวัสดี 42");
  SDL_free(fromSdl);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);

  // Text set while SDL video ran did not replace the in-memory copy, which is answered again once
  // video stops.
  EXPECT_EQ(engine::Clipboard::GetText(), "abc");
}

TEST(Haptics, PulseWithoutADeviceIsALoggedNoOpThatStillCounts) {
  engine::Haptics::ResetPulseCount();
  LogRecorder log;
  engine::Haptics::Pulse();
  engine::Haptics::Pulse();
  EXPECT_EQ(engine::Haptics::PulseCount(), 2);
  if (SDL_NumHaptics() <= 0) {
    EXPECT_EQ(log.Count("[Haptics] pulse (no device)"), 2);
  }
  engine::Haptics::Shutdown();
  engine::Haptics::ResetPulseCount();
  EXPECT_EQ(engine::Haptics::PulseCount(), 0);
}

}  // namespace
