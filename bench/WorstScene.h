#pragma once
// The busiest moment of play, for the frame benchmarks: the whole game started at the top
// level (nothing on the field can hurt the avatar, so the game never pauses), the field
// topped up to a number of aliens and the four props, and, when asked, the wave banner
// sliding over the HUD.

#include <memory>
#include <string>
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

class WorstScene {
 public:
  // Sets up the services of the engine in use; call once it is made.
  static void PrepareServices() {
    engine::Log::SetStderrEnabled(false);
    engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
    engine::Audio::SetBackend(std::make_unique<engine::NullAudioBackend>());
    engine::Resources::SetAssetsDir(GOBBLE_ASSETS_DIR);
    engine::Random::Seed(5);
  }

  // Starts a game in `engine` and fills the field; empty on success, else what went wrong.
  std::string Start(engine::Engine& engine, int aliens) {
    _aliens = aliens;
    engine.SetPhysics(std::make_unique<engine::PhysicsWorld>(engine.scene()));
    ArtRegistry::RegisterAll();
    StartScene::Build();
    _dispatcher = ContextLocator::GetContextDispatcher();
    _dispatcher->Dispatch(AppEventType::AlienGroupSet, int32_t{1});
    _dispatcher->Dispatch(AppEventType::GameViewOpen);
    _dispatcher->Dispatch(AppEventType::AlienLevelSet, int32_t{15});
    _dispatcher->Dispatch(AppEventType::GameStarted);
    for (int i = 0; i < 30; ++i) engine.Step();

    engine::GameObject* engineObject = engine::GameObject::Find(StartScene::kEngineName);
    _creater = engineObject->GetComponent<AlienViewCreater>();
    _props = engineObject->GetComponent<PropCreater>();
    _positions = ContextLocator::GetInstance<AlienCreatePosManager>();
    _view = _creater->gameView.get();
    if (!_view) return "the game field did not open";
    _propHandles.assign(4, {});
    TopUp();
    engine.Step();
    return {};
  }

  // Replaces what was eaten or left the field; every `bannerEvery` calls (0: never) the
  // wave banner comes in again.
  void TopUp(int bannerEvery = 0) {
    const int onField = static_cast<int>(_view->GetCurrentAlien().size());
    for (int n = onField; n < _aliens; ++n) {
      _creater->CreateAlienView(engine::Random::Range(1, 15), _view->alienPar, _positions->GetOneRandomPos(), 0);
    }
    for (int kind = 0; kind < 4; ++kind) {
      if (!_propHandles[kind].IsValid()) {
        if (engine::GameObject* p = _props->CreatProp(static_cast<AlienPropType>(kind))) {
          _propHandles[kind] = p->handle();
        }
      }
    }
    if (bannerEvery > 0 && _calls++ % bannerEvery == 0) _dispatcher->Dispatch(AppEventType::UIShowAlienWaveNotice);
  }

  size_t aliensOnField() const { return _view ? _view->GetCurrentAlien().size() : 0; }

 private:
  int _aliens = 0;
  int _calls = 0;
  std::shared_ptr<zub::IEventDispatcher> _dispatcher;
  AlienViewCreater* _creater = nullptr;
  PropCreater* _props = nullptr;
  std::shared_ptr<AlienCreatePosManager> _positions;
  GameView* _view = nullptr;
  std::vector<engine::ObjectHandle> _propHandles;
};
