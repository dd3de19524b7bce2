#pragma once
// `gobble replay FILE`: starts the game the way the recording says it started (seed,
// frame rate, screen, preferences, ad choice), feeds it the recorded input frame by frame
// in place of the window's, and compares the state digest at every checkpoint and at the
// end. The first checkpoint that differs stops the replay: exit 1, naming that frame and
// the last one that agreed. A recording of other content or settings is refused at once.

#include <iosfwd>
#include <string>

struct ReplayOptions {
  std::string path;
  std::string assetsDir = "assets";
  bool headless = false;
  float speed = 1;  // with a window: 2 plays twice as fast; headless runs flat out
  std::string screenshotPath;
  float screenshotAfter = 0;
  std::string traceEventsPath;
};

class Replay {
 public:
  // 0: the replay agreed with the recording to its end (or the window was closed before);
  // 1: it could not start or it parted; the reason is one line on `err`.
  static int Run(const ReplayOptions& options, std::ostream& out, std::ostream& err);
};
