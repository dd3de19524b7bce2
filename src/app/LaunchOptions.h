#pragma once
// What the command line asked for, shared by the game run and the tools.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdsProvider.h"

struct LaunchOptions {
  std::string assetsDir;  // empty until the command line settles it
  std::string dataDir;    // empty: the user's data folder
  std::optional<uint64_t> seed;
  int windowWidth = 450;
  int windowHeight = 800;
  bool windowSizeGiven = false;  // --window: the remembered size gives way
  // Applied after start-up, which sets its own 30 frames per second.
  std::optional<int> fps;
  bool dev = false;
  bool console = true;  // --no-console: development tools without the on-screen console
  bool headless = false;
  bool autoplay = false;
  bool autoplayTour = false;  // --autoplay-tour: the autoplay also tours the screens and missions
  int frames = -1;            // -1: until the window closes
  std::string screenshotPath;
  float screenshotAfter = 0;
  std::string traceEventsPath;
  // Shell command lines run after start-up (development builds).
  std::vector<std::string> execLines;
  std::string serverUrl;           // empty: no server messaging
  std::optional<AdsProvider> ads;  // --ads: instead of the configuration's provider
  std::string recordPath;          // --record: the run's input and state digests
};
