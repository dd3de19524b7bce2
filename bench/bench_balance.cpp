// The balance run as a designer starts it: 100 simulated runs of 600 s of game time, on
// every core, against the same runs on one core, reported as games per second and the
// speed-up. One core plays a sample of the runs (its rate does not depend on how many),
// so the bench finishes in about a minute.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/WorkerPool.h"

namespace {

constexpr int kGames = 100;
constexpr int kOneCoreGames = 12;
constexpr const char* kSeconds = "600";

// Seconds of wall time for `games` runs on `jobs` processes; negative when the run failed.
double TimeBalance(int games, int jobs) {
  const std::string out = (std::filesystem::temp_directory_path() / "gobble-bench-balance").string();
  WorkerResult result;
  const auto start = std::chrono::steady_clock::now();
  WorkerPool(GOBBLE_PROGRAM, 1)
      .Run({{"balance", "--games", std::to_string(games), "--seconds", kSeconds, "--jobs", std::to_string(jobs),
             "--assets", GOBBLE_ASSETS_DIR, "--out", out}},
           [&](size_t, const WorkerResult& r) {
             result = r;
             return true;
           });
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::error_code ec;
  std::filesystem::remove_all(out, ec);
  return result.exitCode == 0 ? seconds : -1;
}

void BM_BalanceRun(benchmark::State& state) {
  const int cores = WorkerPool::DefaultProcesses();
  for (auto _ : state) {
    const double all = TimeBalance(kGames, cores);
    const double one = TimeBalance(kOneCoreGames, 1);
    if (all < 0 || one < 0) {
      state.SkipWithError("gobble balance failed");
      return;
    }
    state.SetIterationTime(all);
    const double allRate = kGames / all;
    const double oneRate = kOneCoreGames / one;
    state.counters["cores"] = cores;
    state.counters["games_per_s"] = allRate;
    state.counters["games_per_s_1_core"] = oneRate;
    state.counters["speedup"] = allRate / oneRate;
  }
}
BENCHMARK(BM_BalanceRun)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
