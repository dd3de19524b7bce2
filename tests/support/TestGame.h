#pragma once
// The whole application, headless: an engine with the physics world, in-memory preferences,
// the procedural art, a fixed seed and the real start scene (so the real start-up). Helpers
// dispatch on the context dispatcher, record every dispatch in order, and step frames.
//
//   TestGame game(7);
//   game.OpenGame(1);          // what the start screen dispatches
//   game.StartGame(3);         // what the lottery dispatches
//   game.StepSeconds(2);
//   EXPECT_TRUE(game.Saw(AppEventType::MissionStart));
//
// Its helpers work on its own engine, so several games can run side by side; other code
// that reaches the engine in use opens a Use() first when another game was made later.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdsProvider.h"
#include "core/AppEventType.h"
#include "engine/Engine.h"
#include "zub/ContextLocator.h"
#include "zub/EventDispatcher.h"
#include "zub/EventKey.h"

class AppContext;
class GameView;

namespace engine {
class GameObject;
}

class TestGame {
 public:
  struct Dispatched {
    zub::EventKey key;
    std::any data;
  };

  // The ads provider is the no-op one unless a test asks for another (nullopt: the one the
  // configuration chooses).
  // `prepare` runs on the game's engine before the start scene is built: the place for run
  // settings such as the event trace or the analytics journal.
  explicit TestGame(uint64_t seed = 1, std::optional<AdsProvider> ads = AdsProvider::Noop,
                    const std::function<void()>& prepare = nullptr);
  ~TestGame();
  TestGame(const TestGame&) = delete;
  TestGame& operator=(const TestGame&) = delete;

  engine::Engine& engine() { return *_engine; }
  // Puts this game's engine in use on the thread while the scope lives.
  engine::Engine::Scope Use() { return engine::Engine::Scope(*_engine); }
  AppContext& context() const;
  zub::EventDispatcher& dispatcher() const;
  template <class T>
  std::shared_ptr<T> Get() const {
    engine::Engine::Scope use(*_engine);
    return ContextLocator::GetInstance<T>();
  }

  void Dispatch(const zub::EventKey& key);
  void Dispatch(const zub::EventKey& key, std::any data);

  // What the start screen dispatches when a game is requested: the group, the field, the lottery.
  void OpenGame(int32_t group = 1);
  // What the lottery dispatches: the starting level, then the start.
  void StartGame(int32_t level = 1);

  void Step(int frames = 1);
  // Whole frames of the engine's step until that much game time has passed.
  void StepSeconds(float seconds);

  // The open field; null before the first GameViewOpen.
  GameView* gameView() const;

  // Every dispatch on the context dispatcher since construction or the last ClearRecord(),
  // in dispatch order (a nested dispatch comes after the one that caused it).
  const std::vector<Dispatched>& record() const { return _record; }
  void ClearRecord() { _record.clear(); }
  int Count(const zub::EventKey& key) const;
  bool Saw(const zub::EventKey& key) const { return Count(key) > 0; }
  // The keys recorded, by name, keeping only those in `keep` (all when empty).
  std::vector<std::string> Names(const std::vector<zub::EventKey>& keep = {}) const;

 private:
  std::unique_ptr<engine::Engine> _engine;
  engine::GameObject* _app = nullptr;
  std::vector<Dispatched> _record;
};
