// One frame of play with the whole game running (spawner, actors, contacts, combo detector,
// HUD, tweens) and nothing drawn: the avatar, four props and 80 to 640 aliens. The update
// should grow linearly with the alien count.
//
// The field is filled at once, so for the first few hundred frames the avatar eats far more
// than it does later (at 640 aliens about ten new objects a frame, against one every ten
// frames afterwards). BM_GameFrame first plays those frames untimed: otherwise the larger
// counts, timed over fewer frames, would measure more of that rush than the smaller ones.
// BM_GameFrameFilling times just those frames, the same number for every count.

#include <benchmark/benchmark.h>

#include "WorstScene.h"

namespace {

constexpr int kSettleFrames = 600;

void Play(benchmark::State& state, int settleFrames) {
  engine::Engine engine;
  WorstScene::PrepareServices();
  WorstScene scene;
  if (std::string error = scene.Start(engine, static_cast<int>(state.range(0))); !error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (int frame = 0; frame < settleFrames; ++frame) {
    engine.Step();
    scene.TopUp();
  }
  for (auto _ : state) {
    engine.Step();
    state.PauseTiming();
    scene.TopUp();
    state.ResumeTiming();
  }
  state.counters["aliens"] = static_cast<double>(scene.aliensOnField());
  state.counters["objects"] = static_cast<double>(engine.scene().objectCount());
  engine::Log::SetStderrEnabled(true);
}

void BM_GameFrame(benchmark::State& state) { Play(state, kSettleFrames); }
void BM_GameFrameFilling(benchmark::State& state) { Play(state, 0); }

}  // namespace

BENCHMARK(BM_GameFrame)->Arg(80)->Arg(160)->Arg(320)->Arg(640)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFrameFilling)
    ->Arg(80)
    ->Arg(160)
    ->Arg(320)
    ->Arg(640)
    ->Iterations(kSettleFrames)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
