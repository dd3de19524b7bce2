/*
 * Works out where the banner goes from the screen size in pixels and formats rectangles for the
 * log.
 */
#include "ads/AdsUtils.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "engine/platform/Device.h"

engine::Rect AdsUtils::GetBannerAdRect() {
  const engine::Rect rect = GetBannerAdRect(engine::Device::ScreenWidth(), engine::Device::ScreenHeight());
  engine::Log::Info(fmt::format("[Ads] BannerAdRect {0}", RectToString(rect)));
  return rect;
}

engine::Rect AdsUtils::GetBannerAdRect(int screenWidth, int screenHeight) {
  // The height follows from the clamped width at 640:100, fractions dropped. A 1080x1920 screen
  // gives width 880, height 137, x 100, y 1783; at 1920x1080 the cap applies: width 1080, height
  // 168, x 420, y 912.
  const int width = std::clamp(screenWidth - BannerSideMargin, 0, BannerMaxWidth);
  const int height = static_cast<int>(static_cast<double>(BannerBaseHeight) * width / BannerBaseWidth);
  const int x = (screenWidth - width) / 2;
  const int y = screenHeight - height;
  return engine::Rect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                      static_cast<float>(height)};
}

std::string AdsUtils::RectToString(const engine::Rect& rect) {
  return fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", rect.x, rect.y, rect.width, rect.height);
}
