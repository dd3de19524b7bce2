// One frame of play with the whole game running (spawner, actors, contacts, combo detector,
// HUD, tweens) and nothing drawn: the avatar, four props and 80 to 640 aliens. The update
// should grow linearly with the alien count.

#include <benchmark/benchmark.h>

#include "WorstScene.h"

namespace {

void BM_GameFrame(benchmark::State& state) {
  engine::Engine engine;
  WorstScene::PrepareServices();
  WorstScene scene;
  if (std::string error = scene.Start(engine, static_cast<int>(state.range(0))); !error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    engine.Step();
    state.PauseTiming();
    scene.TopUp();
    state.ResumeTiming();
  }
  state.counters["aliens"] = static_cast<double>(scene.aliensOnField());
  engine::Log::SetStderrEnabled(true);
}

}  // namespace

BENCHMARK(BM_GameFrame)->Arg(80)->Arg(160)->Arg(320)->Arg(640)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
