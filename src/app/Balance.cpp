/*
 * Turns the options into a seed range, plays every seed on each content folder through a pool of
 * worker processes, and hands the collected records to the statistics and the report. Options,
 * content and output folder are checked before the first worker starts, so a mistake costs no
 * simulation time. Results are stored by run index, which ties each one to its folder and seed
 * whatever order the workers finish in. One failed run ends the whole command without a report.
 */
#include "app/Balance.h"

#include <fmt/format.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <ostream>
#include <vector>

#include "app/BalanceReport.h"
#include "app/BalanceSet.h"
#include "app/ContentVersion.h"
#include "app/ProgressBar.h"
#include "app/WorkerPool.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Digits only, so signs and blanks are refused; at most 18 of them, which always fit into 64 bits,
// so stoull cannot throw.
bool ParseNumber(const std::string& text, uint64_t& out) {
  if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  out = std::stoull(text);
  return true;
}

// The line a run printed last: its summary.
std::string LastLine(const std::string& text) {
  // Trailing line breaks are skipped first: "a\nb\n" gives "b", and a text of nothing but line
  // breaks gives "".
  size_t end = text.find_last_not_of("\r\n");
  if (end == std::string::npos) return "";
  size_t start = text.find_last_of('\n', end);
  return text.substr(start == std::string::npos ? 0 : start + 1,
                     end - (start == std::string::npos ? 0 : start + 1) + 1);
}

// A trailing slash leaves an empty file name, so "data/assets/" is named by its parent path,
// "assets"; a path without any name, such as "/", is shown as given.
std::string Label(const fs::path& dir) {
  fs::path clean = dir.lexically_normal();
  if (clean.filename().empty()) clean = clean.parent_path();
  return clean.filename().string().empty() ? dir.string() : clean.filename().string();
}

}  // namespace

bool Balance::ParseSeeds(const std::string& text, uint64_t& first, uint64_t& last) {
  const size_t dash = text.find('-');
  if (dash == std::string::npos) {
    if (!ParseNumber(text, first)) return false;
    last = first;
    return true;
  }
  // "5-9" gives 5 and 9, while "9-5", "5-" and "-9" are refused. The outputs may already be
  // changed when this returns false.
  return ParseNumber(text.substr(0, dash), first) && ParseNumber(text.substr(dash + 1), last) && first <= last;
}

int Balance::Run(const BalanceOptions& options, std::ostream& out, std::ostream& err, std::FILE* progress) {
  uint64_t first = 1, last = 0;
  if (!options.seeds.empty()) {
    if (!ParseSeeds(options.seeds, first, last)) {
      err << "gobble: --seeds expects A-B with A <= B, e.g. 1-100, not \"" << options.seeds << "\"\n";
      return 2;
    }
    // Both options may be given as long as they agree: 1-100 goes with 100 games, since both ends
    // count.
    if (options.games && static_cast<uint64_t>(*options.games) != last - first + 1) {
      err << "gobble: --games " << *options.games << " and --seeds " << options.seeds << " (" << last - first + 1
          << " seeds) disagree; give one of them\n";
      return 2;
    }
  } else if (options.games) {
    last = first + static_cast<uint64_t>(*options.games) - 1;
  } else {
    err << "gobble: balance needs --games N or --seeds A-B\n";
    return 2;
  }
  const int games = static_cast<int>(last - first + 1);

  std::vector<BalanceSet> sets(options.againstDir.empty() ? 1 : 2);
  sets[0].assetsDir = options.assetsDir;
  if (sets.size() > 1) sets[1].assetsDir = options.againstDir;
  for (BalanceSet& set : sets) {
    auto content = ContentVersion::Hash(set.assetsDir);
    if (!content) {
      err << "gobble: no content in " << set.assetsDir << " (Config/metadata.json cannot be read)\n";
      return 1;
    }
    set.content = *content;
    set.label = Label(set.assetsDir);
    set.runs.resize(static_cast<size_t>(games));
  }
  // Two folders can end in the same name, and the labels are what tells the series apart in
  // legends and titles.
  if (sets.size() > 1 && sets[1].label == sets[0].label) sets[1].label += " (against)";
  std::error_code ec;
  fs::create_directories(options.outDir, ec);
  // The folder itself is tested rather than the error code, so one that already exists is fine.
  if (!fs::is_directory(options.outDir, ec)) {
    err << "gobble: cannot create the report folder " << options.outDir << "\n";
    return 1;
  }

  std::vector<std::vector<std::string>> runs;
  // All seeds of the first folder come before those of the second; the result callback relies on
  // this order to work back from the index.
  for (const BalanceSet& set : sets) {
    for (uint64_t seed = first; seed <= last; ++seed) {
      std::vector<std::string> args{
          "simulate", "--details",   "--seconds", fmt::format("{}", options.seconds), "--seed", std::to_string(seed),
          "--assets", set.assetsDir, "--fps",     std::to_string(options.fps)};
      if (!options.ads.empty()) args.insert(args.end(), {"--ads", options.ads});
      if (options.revive) args.push_back("--revive");
      runs.push_back(std::move(args));
    }
  }

  const int jobs = options.jobs > 0 ? options.jobs : WorkerPool::DefaultProcesses();
  WorkerPool pool(options.program, jobs);
  ProgressBar bar(progress, static_cast<int>(runs.size()), "games");
  int done = 0;
  std::string failure;
  const auto started = std::chrono::steady_clock::now();
  pool.Run(
      runs,
      [&](size_t index, const WorkerResult& result) {
        // With 100 games from seed 1, index 137 is set 1, offset 37, seed 38.
        BalanceSet& set = sets[index / static_cast<size_t>(games)];
        const uint64_t seed = first + index % static_cast<size_t>(games);
        // Unparsable output yields a discarded value instead of an exception; it is not an object,
        // so it takes the failure path below.
        json record = json::parse(LastLine(result.out), nullptr, /*allow_exceptions=*/false);
        if (result.exitCode != 0 || !record.is_object() || !record.contains("details")) {
          const std::string why = LastLine(result.err);
          failure = fmt::format("the simulation of seed {} on {} failed (exit {}){}{}", seed, set.assetsDir,
                                result.exitCode, why.empty() ? "" : ": ", why);
          return false;
        }
        set.runs[index % static_cast<size_t>(games)] = std::move(record);
        bar.Update(++done);
        return true;
      },
      [&] { bar.Update(done); });
  bar.Finish(done);
  if (!failure.empty()) {
    err << "gobble: " << failure << "\n";
    return 1;
  }

  BalanceRunInfo info;
  info.games = games;
  info.seconds = options.seconds;
  info.firstSeed = first;
  info.lastSeed = last;
  info.fps = options.fps;
  info.jobs = jobs;
  info.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  info.command = options.command;
  try {
    for (BalanceSet& set : sets) set.stats = BalanceStats::From(set.runs);
    BalanceReport::Write(options.outDir, info, sets);
  } catch (const std::exception& e) {
    err << "gobble: " << e.what() << "\n";
    return 1;
  }
  out << fmt::format("{} games of {} s on {} processes in {:.1f} s ({:.2f} games/s); report in {}\n", runs.size(),
                     options.seconds, jobs, info.wallSeconds, static_cast<double>(runs.size()) / info.wallSeconds,
                     (fs::path(options.outDir) / "report.html").string());
  return 0;
}
