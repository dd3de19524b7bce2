// One headless engine frame on a busy field: 1,000 active objects, each running a
// looping yoyo move, 300 of them carrying circle colliders that cross each other.
// Counters: contacts delivered per frame, bodies in the world.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

namespace {

using namespace engine;

constexpr int kObjects = 1000;
constexpr int kColliders = 300;
constexpr float kWidth = 1080;
constexpr float kHeight = 1920;

class ContactCounter : public Component {
 public:
  explicit ContactCounter(int64_t& count) : _count(&count) {}
  void OnTriggerEnter2D(Collider2D& /*other*/) override { ++*_count; }

 private:
  int64_t* _count;
};

void BM_EngineStep(benchmark::State& state) {
  Engine engine;
  const bool physics = state.range(0) != 0;
  if (physics) engine.SetPhysics(std::make_unique<PhysicsWorld>(engine.scene()));
  std::mt19937 rng(1234);
  std::uniform_real_distribution<float> x(0, kWidth), y(0, kHeight), seconds(1, 4), radius(30, 80);
  int64_t contacts = 0;
  auto* field = GameObject::Create("field");
  for (int i = 0; i < kObjects; ++i) {
    auto* o = GameObject::Create("thing", &field->transform());
    o->transform().SetLocalPosition({x(rng), y(rng), 0});
    if (i % (kObjects / kColliders) == 0 && i / (kObjects / kColliders) < kColliders) {
      // A tenth are frozen-dynamic like the avatar; the rest are crossing aliens.
      BodyKind kind = i % 10 == 0 ? BodyKind::DynamicFrozen : BodyKind::Kinematic;
      o->AddComponent<Collider2D>(radius(rng), kind);
      o->AddComponent<ContactCounter>(contacts);
    }
    Tweens::Move(o, {x(rng), y(rng), 0}, seconds(rng)).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  }
  for (int i = 0; i < 30; ++i) engine.Step();  // everything started and touching

  contacts = 0;
  for (auto _ : state) engine.Step();
  state.counters["contacts/frame"] =
      benchmark::Counter(static_cast<double>(contacts) / static_cast<double>(state.iterations()));
  if (physics)
    state.counters["bodies"] = static_cast<double>(static_cast<PhysicsWorld*>(engine.physics())->bodyCount());
}
// physics:0 is the same field with no world installed: the difference is the physics' share.
BENCHMARK(BM_EngineStep)->ArgName("physics")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
