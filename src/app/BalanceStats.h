#pragma once
// The figures of one content folder in a balance run, gathered from the per-run records of
// `gobble simulate --details`: the level over time (median and the 10-90 % band), how long
// each mission took from its first game to its completion, each death's level and the level
// of the alien that dealt it, the scores of finished games, and props and ad prompts per run.

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <vector>

class BalanceStats {
 public:
  struct Death {
    int level = 0;
    int by = 0;  // 0: no bigger alien was in reach
  };

  int runs = 0;
  std::vector<double> times, p10, p50, p90;           // level over time, one point per sample
  std::map<int, int> missionStarted;                  // runs that started the mission
  std::map<int, std::vector<double>> missionSeconds;  // completed: seconds from its first game
  std::vector<Death> deaths;
  std::vector<double> gameScores;                                            // games that ended (completed or failed)
  std::vector<double> bestScores, props, adsShown, reviveOffers, adPrompts;  // per run
  // Sums over the runs of the summary's own figures: seconds of running play and of those
  // under the big prop and double experience; games, and games with at least one hit.
  double playSeconds = 0, giantSeconds = 0, doubleExpSeconds = 0;
  int games = 0, hurtGames = 0;

  // Throws std::invalid_argument naming the seed of a record without details.
  static BalanceStats From(const std::vector<nlohmann::json>& runs);
  // Linear interpolation between order statistics; 0 for no values.
  static double Quantile(std::vector<double> values, double q);

  // The headline figures and the level series, for summary.json.
  nlohmann::json ToJson() const;
};
