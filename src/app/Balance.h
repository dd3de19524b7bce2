#pragma once
// `gobble balance`: many headless simulations in parallel worker processes (the gobble
// program itself running `simulate --details`, one run per seed), gathered into a report
// folder: report.html, summary.json and the plots. With a second content folder every seed
// is played on both and each plot shows the two side by side.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

struct BalanceOptions {
  std::optional<int> games;
  float seconds = 600;
  std::string seeds;  // "A-B", or empty: 1 to games
  int jobs = 0;       // 0: one per core
  std::string assetsDir = "assets";
  std::string againstDir;
  std::string outDir;
  std::string ads;  // passed on to every simulation when given
  bool revive = false;
  int fps = 30;
  std::filesystem::path program;  // the gobble program the workers run
  std::string command;            // as typed, for the report
};

class Balance {
 public:
  // 0 done; 1 a simulation failed or a file could not be written; 2 the options disagree.
  // One line on `err` says why; the progress bar goes to `progress`.
  static int Run(const BalanceOptions& options, std::ostream& out, std::ostream& err, std::FILE* progress);

  // "A-B" with A <= B, or one number.
  static bool ParseSeeds(const std::string& text, uint64_t& first, uint64_t& last);
};
