/*
 * Gives a test a complete game that depends on neither the machine's language nor its stored
 * settings. The constructor prepares the process-wide services, Start() builds the scene, and the
 * helpers find objects, tap them and let time pass. Start() must come before the helpers, which
 * look up what it creates.
 */
#pragma once
// The whole game started headless on a 450 x 800 null screen, with fresh preferences.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "ads/AdsCfg.h"
#include "app/AppContextView.h"
#include "app/ArtRegistry.h"
#include "app/StartScene.h"
#include "engine/Engine.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/NullRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "i18n/LocaleContextHolder.h"
#include "player/PlayerManager.h"
#include "ui/UiTestSupport.h"
#include "zub/ContextLocator.h"

namespace uitest {

class GameWorld {
 public:
  GameWorld() {
    const char* assets = std::getenv("GOBBLE_ASSETS");
    engine::Resources::SetAssetsDir(assets ? assets : "assets");
    // Ads succeed at once, as they do without a network.
    AdsCfg::OverrideProvider(AdsProvider::Noop);
    // The store is replaced before the language is written, so the value lands in memory and not
    // in real preferences.
    engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
    // The language the tests read texts in, whatever this machine speaks.
    engine::PlayerPrefs::SetString(PlayerManager::kLanguageCacheKey, "en");
    LocaleContextHolder::Reset();
    ArtRegistry::RegisterAll();
    engine.SetRenderer(std::make_unique<engine::NullRenderer>(450, 800, true));
    engine::Canvas::SetScreenSize(450, 800);
  }
  ~GameWorld() {
    // Destruction is completed by a further frame, which has to run before the shared settings are
    // reset.
    engine.scene().DestroyAll();
    engine.Step();
    LocaleContextHolder::Reset();
    AdsCfg::OverrideProvider(std::nullopt);
  }

  void Start() {
    app = StartScene::Build();
    engine.Step();
  }
  zub::IEventDispatcher& dispatcher() { return *ContextLocator::GetContextDispatcher(); }
  PlayerManager& player() { return *ContextLocator::GetInstance<PlayerManager>(); }

  engine::GameObject* Find(const std::string& path) { return engine::GameObject::Find("Canvas/Root/" + path); }
  engine::GameObject& Child(const std::string& screen, const std::string& path) {
    engine::GameObject* screenObject = Find(screen);
    EXPECT_NE(screenObject, nullptr) << screen;
    engine::Transform* child = screenObject ? screenObject->transform().Find(path) : nullptr;
    EXPECT_NE(child, nullptr) << screen << "/" << path;
    // An EXPECT does not end the function, and a reference cannot be null, so the missing child
    // ends the test by exception.
    if (!child) throw std::runtime_error("no " + screen + "/" + path);
    return child->gameObject();
  }
  void TapOn(const std::string& screen, const std::string& path) { Tap(engine, Child(screen, path)); }
  void TapDesign(engine::Vector2 design) { TapAt(engine, engine::Canvas::main()->CanvasToScreen(design)); }
  void RunFor(float seconds, float step = 0.1f) {
    // Takes whole steps and may overshoot: 0.25 seconds at 0.1 runs three frames, 0.3 in total.
    for (float t = 0; t < seconds; t += step) engine.Step(step);
  }

  // Declared before the engine, so it is built first, destroyed last and outlives the engine's
  // teardown.
  LogRecorder log{true};
  engine::Engine engine;
  engine::GameObject* app = nullptr;
};

}  // namespace uitest
