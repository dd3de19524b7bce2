/*
 * Checks the helpers that talk to the device as they behave on a desktop test machine: unit
 * conversion from a display density, identifiers that have no value, an in-memory clipboard and
 * sound commands that find no receiver. Return values and exact log lines are checked together, so
 * a change of wording in those lines breaks these tests. The display density is forced through a
 * scoped override, which makes the conversions independent of the real screen.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/Device.h"
#include "runtime/AndroidUtils.h"
#include "runtime/ClipboardUtils.h"
#include "runtime/ZubAudioIosBridge.h"
#include "runtime/ZubAudioPlayerIos.h"
#include "support/LogRecorder.h"

namespace {

// Holds the override for one scope. The destructor clears it even when a fatal assertion leaves
// the test early, so the next test does not inherit the value.
class DisplayDpi {
 public:
  explicit DisplayDpi(std::optional<float> dpi) { engine::Device::SetDisplayDpiOverride(dpi); }
  ~DisplayDpi() { engine::Device::SetDisplayDpiOverride(std::nullopt); }
};

// Density is dpi / 160. Both conversions add 0.5 after scaling and keep the fraction: 10 * 2.75 +
// 0.5 = 28, and 28 / 2.75 + 0.5 = 10.68, so converting there and back does not return the starting
// value.
TEST(AndroidUtils, ConvertsWithTheDensityOfTheDisplay) {
  DisplayDpi dpi(440.0f);  // density 2.75
  LogRecorder log;
  EXPECT_FLOAT_EQ(zub::AndroidUtils::GetDisplayMetricsDensity(), 2.75f);
  EXPECT_FLOAT_EQ(zub::AndroidUtils::ConvertDpToPx(10), 28.0f);
  EXPECT_NEAR(zub::AndroidUtils::ConvertPxToDp(28), 10.68f, 0.005f);
  // The whole list is compared, so a successful density read must not write a line of its own.
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"[AndroidUtils] ConvertDpToPx dp:10, density:2.75, px:28",
                                                   "[AndroidUtils] ConvertPxToDp px:28, density:2.75, dp:10.68182"}));
}

TEST(AndroidUtils, WithoutADisplayTheDensityIsOneAndSaysWhy) {
  DisplayDpi none(std::nullopt);  // headless: SDL video is not up
  LogRecorder log;
  EXPECT_FLOAT_EQ(zub::AndroidUtils::GetDisplayMetricsDensity(), 1.0f);
  // With density 1 only the added half remains: 10 * 1 + 0.5 = 10.5.
  EXPECT_FLOAT_EQ(zub::AndroidUtils::ConvertDpToPx(10), 10.5f);
  // Fatal, because the next line indexes the first entry.
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_EQ(log.Lines()[0], "[AndroidUtils] GetDisplayMetricsDensity failed: the display reports no density");
}

TEST(AndroidUtils, OffAndroidTheIdsAndManifestAreNone) {
  EXPECT_EQ(zub::AndroidUtils::GetDeviceId(), std::nullopt);
  EXPECT_EQ(zub::AndroidUtils::GetOaid(), std::nullopt);
  EXPECT_EQ(zub::AndroidUtils::GetAndroidId(), std::nullopt);
  EXPECT_EQ(zub::AndroidUtils::GetSystemLanguage(), std::nullopt);
  EXPECT_FALSE(zub::AndroidUtils::GetCurrentContext());
}

TEST(ClipboardUtils, OnTheDesktopTheClipboardLivesInMemory) {
  LogRecorder log;
  commons::ClipboardUtils::SetClipboardText("abc");
  EXPECT_EQ(commons::ClipboardUtils::GetClipboardText(), "abc");
  commons::ClipboardUtils::SetClipboardText("");
  EXPECT_EQ(commons::ClipboardUtils::GetClipboardText(), "");
  // Reads are logged as well as writes, so four calls give four lines in call order.
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                             "[ClipboardUtils] SetClipboardText $abc", "[ClipboardUtils] GetClipboardText $abc",
                             "[ClipboardUtils] SetClipboardText $", "[ClipboardUtils] GetClipboardText $"}));
}

TEST(ZubAudioIos, EachCommandIsOneMessageToTheSoundPool) {
  const zub::Value message = ZubAudioIosBridge::BuildMessage(
      "ZubSoundPool", "play:volume:loops:", {zub::Value("s7"), zub::Value(0.5f), zub::Value(int32_t{2})});
  // The keys are compared in alphabetical order, as nlohmann's default object type writes them.
  // The volume 0.5 is exact in binary, so it prints without extra digits.
  EXPECT_EQ(message.ToJson().dump(),
            R"({"arguments":["s7",0.5,2],"class":"ZubSoundPool","selector":"play:volume:loops:"})");
  EXPECT_EQ(ZubAudioIosBridge::BuildMessage("ZubSoundPool", "releasePlayer:", {}).ToJson().dump(),
            R"({"arguments":[],"class":"ZubSoundPool","selector":"releasePlayer:"})");

  LogRecorder log;
  ZubAudioPlayerIos& player = ZubAudioPlayerIos::Instance();
  // The commands report failure, yet each one is still logged, as the list below requires.
  EXPECT_FALSE(player.Play("s7", 0.5f, 2));  // no native receiver off iOS
  EXPECT_FALSE(player.Stop("s7"));
  EXPECT_FALSE(player.ReleasePlayer());
  EXPECT_EQ(log.Lines(),
            (std::vector<std::string>{
                "[ZubAudioIosBridge] SendMessageToIos className:ZubSoundPool, selector:play:volume:loops:, "
                "arguments:s7,0.5,2, carryCallback:False",
                "[ZubAudioIosBridge] SendMessageToIos className:ZubSoundPool, selector:stop:, arguments:s7, "
                "carryCallback:False",
                "[ZubAudioIosBridge] SendMessageToIos className:ZubSoundPool, selector:releasePlayer:, arguments:, "
                "carryCallback:False"}));
}

}  // namespace
