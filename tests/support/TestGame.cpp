/*
 * Builds an engine with test doubles for preferences and audio, constructs the start scene on it,
 * and then drives the application by dispatching on its context dispatcher and stepping frames.
 * The scene's root object leads to the context, and the context to the dispatcher, so neither can
 * be reached before the build is done. An observer on that dispatcher fills the record that the
 * counting and naming helpers read. Helpers that need the engine in use open a scope on it first.
 */
#include "TestGame.h"

#include <algorithm>
#include <cstdlib>

#include "ads/AdsCfg.h"
#include "app/AppContext.h"
#include "app/AppContextView.h"
#include "app/ArtRegistry.h"
#include "app/StartScene.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Random.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/GameView.h"
#include "game/GameViewTemplate.h"

// The store, audio backend, seed, physics world and art are in place before the start scene is
// built, because start-up runs inside that build. `prepare` comes after them, so it can replace
// any of these settings.
TestGame::TestGame(uint64_t seed, std::optional<AdsProvider> ads, const std::function<void()>& prepare) {
  _engine = std::make_unique<engine::Engine>();
  engine::Engine::Scope use(*_engine);
  AdsCfg::OverrideProvider(ads);
  const char* assets = std::getenv("GOBBLE_ASSETS");
  engine::Resources::SetAssetsDir(assets ? assets : "assets");
  engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
  engine::Audio::SetBackend(std::make_unique<engine::NullAudioBackend>());
  engine::Random::Seed(seed);
  _engine->SetPhysics(std::make_unique<engine::PhysicsWorld>(_engine->scene()));
  ArtRegistry::RegisterAll();
  if (prepare) prepare();
  _app = StartScene::Build();
  // The dispatcher is found through `_app`, so the observer can be set only after the build; what
  // start-up itself dispatches is not in the record.
  dispatcher().SetDispatchObserver([this](const zub::EventKey& key, const std::any& data) {
    _record.push_back({key, data});
  });
}

// The observer captures `this`, so it is removed while the context can still be reached and before
// the engine goes. The checks cover a start scene without a context.
TestGame::~TestGame() {
  engine::Engine::Scope use(*_engine);
  if (auto* ctx = _app ? _app->GetComponent<AppContextView>() : nullptr; ctx && ctx->context()) {
    dispatcher().SetDispatchObserver(nullptr);
  }
  _engine.reset();
}

AppContext& TestGame::context() const { return *_app->GetComponent<AppContextView>()->context(); }

zub::EventDispatcher& TestGame::dispatcher() const { return *context().GetContextDispatcher(); }

void TestGame::Dispatch(const zub::EventKey& key) {
  engine::Engine::Scope use(*_engine);
  dispatcher().Dispatch(key);
}

void TestGame::Dispatch(const zub::EventKey& key, std::any data) {
  engine::Engine::Scope use(*_engine);
  dispatcher().Dispatch(key, std::move(data));
}

void TestGame::OpenGame(int32_t group) {
  engine::Engine::Scope use(*_engine);
  // The group travels in the `std::any` as an `int32_t`; a listener has to cast to exactly that
  // type.
  Dispatch(AppEventType::AlienGroupSet, group);
  Dispatch(AppEventType::GameViewOpen);
  // Until the panel framework opens the field itself, open it the way it will: under the
  // popup root, attached to the context, with the group's backdrop.
  if (!gameView()) {
    engine::GameObject* root =
        engine::GameObject::Find(std::string(StartScene::kCanvasName) + "/" + StartScene::kPopupRootName);
    if (engine::GameObject* object = engine::Resources::Instantiate(GameViewTemplate::kPath, &root->transform())) {
      if (auto* view = object->GetComponent<GameView>()) {
        view->BindToContext();
        view->UpdateMainBg();
      }
    }
  }
  Dispatch(AppEventType::AlienLotteryViewOpen);
}

void TestGame::StartGame(int32_t level) {
  engine::Engine::Scope use(*_engine);
  Dispatch(AppEventType::AlienLevelSet, level);
  Dispatch(AppEventType::GameStarted);
}

void TestGame::Step(int frames) {
  for (int i = 0; i < frames; ++i) _engine->Step();
}

// Rounds to the nearest whole frame and steps at least one. With a step of 0.25, 0.6 seconds gives
// 2.4 + 0.5, cut to 2 frames; 0 seconds still steps 1.
void TestGame::StepSeconds(float seconds) {
  const float step = _engine->frameStep();
  const int frames = static_cast<int>(seconds / step + 0.5f);
  Step(std::max(frames, 1));
}

GameView* TestGame::gameView() const {
  for (engine::Transform* root : _engine->scene().roots()) {
    if (auto* view = root->gameObject().GetComponentInChildren<GameView>(true)) return view;
  }
  return nullptr;
}

int TestGame::Count(const zub::EventKey& key) const {
  return static_cast<int>(
      std::count_if(_record.begin(), _record.end(), [&](const Dispatched& d) { return d.key == key; }));
}

// Repeated dispatches give repeated names, in record order.
std::vector<std::string> TestGame::Names(const std::vector<zub::EventKey>& keep) const {
  std::vector<std::string> names;
  for (const Dispatched& d : _record) {
    if (keep.empty() || std::find(keep.begin(), keep.end(), d.key) != keep.end()) names.push_back(d.key.Name());
  }
  return names;
}
