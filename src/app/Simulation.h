#pragma once
// `gobble simulate`: the whole game, headless, played by the autoplay for a number of
// seconds of game time, game after game, with a one-line JSON summary at the end. Runs are
// reproducible: the same seed gives the same summary byte for byte.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "ads/AdsProvider.h"

struct SimulationOptions {
  float seconds = 600;
  uint64_t seed = 1;
  bool revive = false;  // watch the revive video instead of declining it
  // Applied after start-up, which sets its own 30 frames per second.
  std::optional<int> fps;
  std::string assetsDir = "assets";
  std::string traceEventsPath;
  std::optional<AdsProvider> ads;  // --ads: instead of the configuration's provider
  std::string recordPath;          // --record: the run's input and state digests, for `gobble replay`
  bool details = false;            // add the run game by game (SimulationDetails) to the summary
  // Preferences and analytics go here when given, and nowhere otherwise.
  std::string dataDir;
};

struct SimulationSummary {
  uint64_t seed = 0;
  float seconds = 0;
  int64_t frames = 0;
  int games = 0;
  int maxLevel = 0;
  int bestScore = 0;
  int eaten = 0;
  int hits = 0;
  // Times the hit points ran out (each opened the revive screen once).
  int deaths = 0;
  // Games in which the avatar was hurt at least once.
  int hurtGames = 0;
  int props = 0;
  int waves = 0;
  int ads = 0;  // ads that closed
  int missionsCompleted = 0;
  std::optional<float> firstMissionSeconds;
  // Seconds of running play (no pause, no end screen), and of those the seconds the avatar
  // was the giant and the seconds experience counted double.
  float playSeconds = 0;
  float giantSeconds = 0;
  float doubleExpSeconds = 0;
  std::string details;  // a JSON object when asked for
  // Some line of the event trace could not be written (not part of the summary's text).
  bool traceFailed = false;
  bool recordFailed = false;  // so could some of the --record file

  std::string ToJson() const;
};

class Simulation {
 public:
  // Throws on a start-up failure (broken content, missing assets).
  static SimulationSummary Run(const SimulationOptions& options);
};
