#pragma once
// Screen placement of ads.

#include <string>

#include "engine/ui/Rect.h"

class AdsUtils {
 public:
  static constexpr int BannerBaseWidth = 640;
  static constexpr int BannerBaseHeight = 100;
  static constexpr int BannerMaxWidth = 1080;
  static constexpr int BannerSideMargin = 200;

  // The banner at the bottom centre of the current screen, in pixels; logged.
  static engine::Rect GetBannerAdRect();
  // The same for a given screen. A screen narrower than the margins (or no screen yet)
  // gives an empty banner rather than a negative size.
  static engine::Rect GetBannerAdRect(int screenWidth, int screenHeight);

  // "(x:20.00, y:1234.00, width:...)", the form rectangles take in ad logs.
  static std::string RectToString(const engine::Rect& rect);
};
