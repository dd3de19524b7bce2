#pragma once
// `gobble tour DIR`: a scripted walk through the real screens, pressing their buttons as a
// player would, with one screenshot per screen. Offscreen, so it needs no display.

#include <cstdint>
#include <string>

struct TourOptions {
  std::string outDir;
  std::string assetsDir = "assets";
  uint64_t seed = 1;
  int width = 450;
  int height = 800;
  std::string traceEventsPath;
};

class Tour {
 public:
  // 0 when every screen was reached and written; otherwise 1 with one line on stderr.
  static int Run(const TourOptions& options);
};
