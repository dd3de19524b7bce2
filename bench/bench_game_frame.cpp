// One frame of play: 80 aliens crossing the field, the avatar and four props, with the
// whole game running (spawner, actors, contacts, combo detector, HUD, tweens).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/ArtRegistry.h"
#include "app/StartScene.h"
#include "core/AppEventType.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Random.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "game/AlienCreatePosManager.h"
#include "game/AlienPropType.h"
#include "game/AlienViewCreater.h"
#include "game/GameView.h"
#include "game/PropCreater.h"
#include "zub/ContextLocator.h"

namespace {

constexpr int kAliens = 80;

void BM_GameFrame(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  engine::Engine engine;
  engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
  engine::Audio::SetBackend(std::make_unique<engine::NullAudioBackend>());
  engine::Resources::SetAssetsDir(GOBBLE_ASSETS_DIR);
  engine::Random::Seed(5);
  engine.SetPhysics(std::make_unique<engine::PhysicsWorld>(engine.scene()));
  ArtRegistry::RegisterAll();
  StartScene::Build();
  auto dispatcher = ContextLocator::GetContextDispatcher();
  dispatcher->Dispatch(AppEventType::AlienGroupSet, int32_t{1});
  dispatcher->Dispatch(AppEventType::GameViewOpen);
  dispatcher->Dispatch(AppEventType::AlienLotteryViewOpen);
  // At the top level nothing on the field can hurt the avatar, so the game never pauses.
  dispatcher->Dispatch(AppEventType::AlienLevelSet, int32_t{15});
  dispatcher->Dispatch(AppEventType::GameStarted);
  for (int i = 0; i < 30; ++i) engine.Step();

  auto* creater = engine::GameObject::Find(StartScene::kEngineName)->GetComponent<AlienViewCreater>();
  auto* props = engine::GameObject::Find(StartScene::kEngineName)->GetComponent<PropCreater>();
  auto positions = ContextLocator::GetInstance<AlienCreatePosManager>();
  GameView* view = creater->gameView.get();
  if (!view) {
    state.SkipWithError("the game field did not open");
    return;
  }
  std::vector<engine::ObjectHandle> propHandles(4);
  auto topUp = [&] {
    for (int n = static_cast<int>(view->GetCurrentAlien().size()); n < kAliens; ++n) {
      creater->CreateAlienView(engine::Random::Range(1, 15), view->alienPar, positions->GetOneRandomPos(), 0);
    }
    for (int kind = 0; kind < 4; ++kind) {
      if (!propHandles[kind].IsValid()) {
        if (engine::GameObject* p = props->CreatProp(static_cast<AlienPropType>(kind))) propHandles[kind] = p->handle();
      }
    }
  };
  topUp();
  engine.Step();
  for (auto _ : state) {
    engine.Step();
    state.PauseTiming();
    topUp();
    state.ResumeTiming();
  }
  state.counters["aliens"] = static_cast<double>(view->GetCurrentAlien().size());
  engine::Log::SetStderrEnabled(true);
}

}  // namespace

BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
