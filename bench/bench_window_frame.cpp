// One whole frame of the busiest play drawn by SDL's software renderer into a hidden
// 450 x 800 window: 80 aliens, the avatar, four props, the HUD and the wave banner. The CPU
// column counts every thread of the process.

#include <benchmark/benchmark.h>

#include "WorstScene.h"
#include "engine/render/SdlRenderer.h"

namespace {

void BM_WindowFrame(benchmark::State& state) {
  engine::EngineOptions options;
  options.offscreen = true;
  options.windowWidth = 450;
  options.windowHeight = 800;
  engine::Engine engine(options);
  WorstScene::PrepareServices();
  auto renderer = std::make_unique<engine::SdlRenderer>(options, true);
  if (!renderer->ok()) {
    state.SkipWithError("no offscreen renderer");
    return;
  }
  engine.SetRenderer(std::move(renderer));
  WorstScene scene;
  if (std::string error = scene.Start(engine, 80); !error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  // Every texture the scene needs exists before the timing starts.
  for (int i = 0; i < 60; ++i) {
    engine.Step();
    scene.TopUp(45);
  }
  for (auto _ : state) {
    engine.Step();
    state.PauseTiming();
    scene.TopUp(45);
    state.ResumeTiming();
  }
  state.counters["aliens"] = static_cast<double>(scene.aliensOnField());
  engine::Log::SetStderrEnabled(true);
}

}  // namespace

BENCHMARK(BM_WindowFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
