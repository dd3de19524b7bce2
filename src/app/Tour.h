#pragma once
// `gobble tour DIR [--lang CODE]`: a scripted walk through the real screens, in one of the
// game's languages, pressing their buttons as a player would, with one screenshot per screen.
// Each screen is also checked as it is shot (see ScreenLayoutCheck): a text out of its box or
// off the screen, texts of one screen that meet, or an image without a picture fails the
// tour. Offscreen, so it needs no display.

#include <cstdint>
#include <optional>
#include <string>

#include "ads/AdsProvider.h"

struct TourOptions {
  std::string outDir;
  std::string assetsDir = "assets";
  uint64_t seed = 1;
  int width = 450;
  int height = 800;
  std::optional<int> fps;  // applied after start-up
  std::string traceEventsPath;
  // A selectable locale name ("en", "vietn", ...); the tour plays in it.
  std::string language = "en";
  std::optional<AdsProvider> ads;  // --ads: instead of the configuration's provider
};

class Tour {
 public:
  // 0 when every screen was reached, written and found in order; otherwise 1, with one line
  // on stderr per fault.
  static int Run(const TourOptions& options);
};
