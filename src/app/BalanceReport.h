#pragma once
// The files of a balance report: summary.json (every run's record and the figures),
// the plots, and report.html, a page that needs nothing but the files beside it: no
// script, no style sheet or image from anywhere else.

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "app/BalancePlots.h"
#include "app/BalanceSet.h"

struct BalanceRunInfo {
  int games = 0;
  double seconds = 0;
  uint64_t firstSeed = 1;
  uint64_t lastSeed = 1;
  int fps = 30;
  int jobs = 1;
  double wallSeconds = 0;
  std::string command;  // the command line that reproduces the report
};

class BalanceReport {
 public:
  // Writes everything into `dir` (which exists). Throws std::runtime_error naming a file
  // that could not be written.
  static void Write(const std::filesystem::path& dir, const BalanceRunInfo& info, const std::vector<BalanceSet>& sets);

  static nlohmann::json Summary(const BalanceRunInfo& info, const std::vector<BalanceSet>& sets,
                                const std::vector<BalancePlots::Plot>& plots);
  static std::string Html(const BalanceRunInfo& info, const std::vector<BalanceSet>& sets,
                          const std::vector<BalancePlots::Plot>& plots);
  static std::string Escape(const std::string& text);
};
