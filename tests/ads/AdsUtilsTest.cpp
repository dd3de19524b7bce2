/*
 * Checks the banner rectangle computed from a screen size, first for given sizes and then for the
 * current device screen, whose result is also logged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsUtils.h"
#include "engine/log/Log.h"
#include "engine/platform/Device.h"
#include "support/LogRecorder.h"

namespace {

struct BannerCase {
  int screenWidth, screenHeight;
  engine::Rect expected;
};

TEST(AdsUtilsTest, BannerSitsAtTheBottomCentreWithTheBaseAspect) {
  // For 1441x2560 the width is 1441 - 200 = 1241, capped at 1080; x is (1441 - 1080) / 2 = 180.5,
  // cut to 180; the height is 1080 * 100 / 640 = 168.75, cut to 168; y is 2560 - 168 = 2392.
  const std::vector<BannerCase> cases = {
      {1080, 1920, {100, 1783, 880, 137}},   // 100 * 880 / 640 = 137.5, truncated
      {720, 1280, {100, 1199, 520, 81}},     // 81.25
      {1441, 2560, {180, 2392, 1080, 168}},  // capped width, odd remainder
      {2000, 1000, {460, 832, 1080, 168}},   // capped at 1080
      {201, 400, {100, 400, 1, 0}},          // a sliver
      {150, 300, {75, 300, 0, 0}},           // narrower than the margins
      {0, 0, {0, 0, 0, 0}},                  // no screen yet
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AdsUtils::GetBannerAdRect(c.screenWidth, c.screenHeight), c.expected)
        << c.screenWidth << "x" << c.screenHeight << " gave "
        << AdsUtils::RectToString(AdsUtils::GetBannerAdRect(c.screenWidth, c.screenHeight));
  }
}

TEST(AdsUtilsTest, TheCurrentScreensBannerIsLogged) {
  LogRecorder log{true};
  engine::Device::SetScreenSize(720, 1280);

  const engine::Rect rect = AdsUtils::GetBannerAdRect();

  // The screen size is global state, so it is cleared before the checks.
  engine::Device::SetScreenSize(0, 0);
  EXPECT_EQ(rect, (engine::Rect{100, 1199, 520, 81}));
  EXPECT_EQ(log.Lines(),
            std::vector<std::string>{"[Ads] BannerAdRect (x:100.00, y:1199.00, width:520.00, height:81.00)"});
}

}  // namespace
