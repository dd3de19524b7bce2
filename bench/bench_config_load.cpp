// Creating the environment from a configuration resource of many keys: the read, the
// property sources, the secret registration and the logged dump. The time per key must
// not grow with the number of keys.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "env/Env.h"
#include "env/StandardEnvironment.h"

namespace {

namespace fs = std::filesystem;

// A "default" and a "release" section of `keys` keys each, half of them shared.
fs::path WriteAssets(int keys) {
  std::string folder = (fs::temp_directory_path() / "gobble-bench-config-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) return {};
  fs::create_directories(fs::path(folder) / "Config");
  std::ofstream out(fs::path(folder) / "Config/AppMulti.json");
  for (const char* profile : {"default", "release"}) {
    out << (profile[0] == 'd' ? "{" : ",") << "\"" << profile << "\": {";
    const int offset = profile[0] == 'd' ? 0 : keys / 2;
    for (int i = 0; i < keys; ++i) out << (i ? "," : "") << "\"group.k" << (i + offset) << "\": \"value " << i << "\"";
    out << "}";
  }
  out << "}";
  return folder;
}

void BM_EnvironmentFromManyKeys(benchmark::State& state) {
  engine::Engine engine;  // the resources and the environment are the engine's
  engine::Log::SetStderrEnabled(false);
  const fs::path assets = WriteAssets(static_cast<int>(state.range(0)));
  engine::Resources::SetAssetsDir(assets);
  Env::activeProfiles({"release"});
  for (auto _ : state) {
    auto environment = Env::NewInstance();
    benchmark::DoNotOptimize(environment);
  }
  state.SetComplexityN(state.range(0));
  std::error_code ec;
  fs::remove_all(assets, ec);
}

BENCHMARK(BM_EnvironmentFromManyKeys)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
