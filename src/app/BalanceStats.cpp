/*
 * Condenses the per-run records of one content folder into totals, per-run lists and a level
 * curve, and turns those into JSON. From walks the records once, gathering level samples by their
 * position in time, and computes the curve's quantiles only after the last record. ToJson takes
 * its medians and mission times through the same Quantile, so an empty list counts as 0 unless it
 * is handled before the call.
 */
#include "app/BalanceStats.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numeric>
#include <stdexcept>
#include <string>

using nlohmann::json;

// Takes the values by copy because it sorts them. The place q * (n - 1) may fall between two
// values: for 10, 20, 40 and q 0.9 it is 1.8, giving 20 + 20 * 0.8 = 36. At q 1 the upper
// neighbour is capped to the last value, so nothing is read past the end.
double BalanceStats::Quantile(std::vector<double> values, double q) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const double at = std::clamp(q, 0.0, 1.0) * static_cast<double>(values.size() - 1);
  const size_t below = static_cast<size_t>(std::floor(at));
  const size_t above = std::min(below + 1, values.size() - 1);
  return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
}

// Fields read with at() must be present, or the JSON library throws. Those read with value() fall
// back to a default.
BalanceStats BalanceStats::From(const std::vector<json>& runs) {
  BalanceStats stats;
  stats.runs = static_cast<int>(runs.size());
  std::vector<std::vector<double>> levels;
  // One spacing serves the whole curve, and the last record read sets it, so the records are
  // expected to share it.
  double sample = 5;
  for (const json& run : runs) {
    if (!run.contains("details")) {
      throw std::invalid_argument("the record of seed " + run.value("seed", json()).dump() + " has no details");
    }
    const json& details = run.at("details");
    sample = details.value("sampleSeconds", 5.0);
    const auto& levelSamples = details.at("level");
    for (size_t i = 0; i < levelSamples.size(); ++i) {
      // Samples are visited in order, so the table is at most one row short here and grows by
      // exactly one.
      if (levels.size() <= i) levels.emplace_back();
      levels[i].push_back(levelSamples[i].get<double>());
    }
    // Summed over the run's games, so each run adds one value to the per-run lists, however many
    // games it played.
    double shown = 0, offers = 0;
    for (const json& game : details.at("games")) {
      shown += game.at("adsShown").get<double>();
      offers += game.at("reviveOffers").get<double>();
      // A game still running has only a partial score, which would pull the median of finished
      // games down.
      if (game.at("outcome").get<std::string>() != "running")
        stats.gameScores.push_back(game.at("score").get<double>());
    }
    for (const json& death : details.at("deaths")) stats.deaths.push_back({death.at("level"), death.at("by")});
    for (const json& mission : details.at("missions")) {
      const int id = mission.at("mission").get<int>();
      // Each started mission counts, but the id enters missionSeconds only with a completion, so
      // readers must look it up with find. A start at 120 and a completion at 310 add 190 seconds.
      ++stats.missionStarted[id];
      if (!mission.at("completed").is_null()) {
        stats.missionSeconds[id].push_back(mission.at("completed").get<double>() - mission.at("start").get<double>());
      }
    }
    stats.playSeconds += run.value("playSeconds", 0.0);
    stats.giantSeconds += run.value("giantSeconds", 0.0);
    stats.doubleExpSeconds += run.value("doubleExpSeconds", 0.0);
    stats.games += run.value("games", 0);
    stats.hurtGames += run.value("hurtGames", 0);
    stats.bestScores.push_back(run.at("bestScore").get<double>());
    stats.props.push_back(run.at("props").get<double>());
    stats.adsShown.push_back(shown);
    stats.reviveOffers.push_back(offers);
    stats.adPrompts.push_back(shown + offers);
  }
  // Each run fills the rows from 0 without gaps, so rows never get longer further on, and the
  // first short one ends the curve. With runs of 121, 121 and 120 samples, 120 points remain, the
  // last at 119 * 5 = 595 seconds for the default spacing.
  for (size_t i = 0; i < levels.size(); ++i) {
    // A point is drawn only while every run still has it, so the band never narrows to the
    // few runs that happen to be longest.
    if (static_cast<int>(levels[i].size()) < stats.runs) break;
    stats.times.push_back(static_cast<double>(i) * sample);
    stats.p10.push_back(Quantile(levels[i], 0.1));
    stats.p50.push_back(Quantile(levels[i], 0.5));
    stats.p90.push_back(Quantile(levels[i], 0.9));
  }
  return stats;
}

json BalanceStats::ToJson() const {
  auto median = [](const std::vector<double>& v) { return Quantile(v, 0.5); };
  auto mean = [](const std::vector<double>& v) {
    return v.empty() ? 0.0 : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
  };
  json missions = json::array();
  for (const auto& [id, started] : missionStarted) {
    auto found = missionSeconds.find(id);
    const std::vector<double> none;
    // Binds to the stored list or to the empty one without copying, so none has to live as long as
    // done.
    const std::vector<double>& done = found != missionSeconds.end() ? found->second : none;
    json m = {{"mission", id}, {"started", started}, {"completed", done.size()}};
    // Null marks a mission nobody completed, since Quantile's 0 would read as an instant
    // completion.
    m["medianSeconds"] = done.empty() ? json() : json(median(done));
    m["p10Seconds"] = done.empty() ? json() : json(Quantile(done, 0.1));
    m["p90Seconds"] = done.empty() ? json() : json(Quantile(done, 0.9));
    missions.push_back(m);
  }
  // Shares are fractions from 0 to 1 here, where the page shows percentages: 0.075 against 7.5 %.
  // Zero runs or zero play time give 0, not a division by zero.
  return {
      {"runs", runs},
      {"missions", missions},
      {"deaths", deaths.size()},
      {"deathsPerRun", runs ? static_cast<double>(deaths.size()) / runs : 0.0},
      {"finishedGames", gameScores.size()},
      {"medianGameScore", median(gameScores)},
      {"medianBestScore", median(bestScores)},
      {"meanProps", mean(props)},
      {"meanAdsShown", mean(adsShown)},
      {"meanReviveOffers", mean(reviveOffers)},
      {"giantShare", playSeconds > 0 ? giantSeconds / playSeconds : 0.0},
      {"doubleExpShare", playSeconds > 0 ? doubleExpSeconds / playSeconds : 0.0},
      {"games", games},
      {"hurtGames", hurtGames},
      {"level", {{"t", times}, {"p10", p10}, {"p50", p50}, {"p90", p90}}},
  };
}
