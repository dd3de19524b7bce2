/*
 * Steps a whole engine with a renderer that only counts and a null audio backend, to check what a
 * frame does as a unit. Input injected before a step is applied by that step, so focus and key
 * tests inject first and look afterwards. The last test reads the engine's memory line, which is
 * put together from the process, the sprites, the renderer and added callbacks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

struct Counter : Component {
  void Update() override { ++updates; }
  int updates = 0;
};

// A renderer that draws nothing and counts the frames and full-screen switches that the engine
// asks of it.
class Window : public IRenderer {
 public:
  bool PumpEvents() override { return true; }
  void Render(Scene&) override { ++frames; }
  bool SaveScreenshot(const std::string&) override { return false; }
  int width() const override { return 450; }
  int height() const override { return 800; }
  void ToggleFullscreen() override { ++toggles; }
  int frames = 0;
  int toggles = 0;
};

TEST(EngineTest, InTheBackgroundNoTimePassesNothingUpdatesAndSoundHoldsUntilTheGameReturns) {
  Engine engine;
  auto window = std::make_unique<Window>();
  // The raw pointer is taken before the move, since the engine owns the window afterwards; it is
  // good only while the engine lives.
  Window* shown = window.get();
  engine.SetRenderer(std::move(window));
  auto backend = std::make_unique<NullAudioBackend>();
  NullAudioBackend* sound = backend.get();
  Audio::SetBackend(std::move(backend));
  auto* counter = GameObject::Create("counter")->AddComponent<Counter>();
  engine.Step(0.1f);

  Input::InjectFocus(false);
  engine.Step(0.1f);
  EXPECT_EQ(counter->updates, 2) << "the frame that leaves still runs, so the game can react";
  EXPECT_TRUE(sound->IsPaused());
  // Sampled after the frame that leaves, which still advances time; the five steps below must not
  // move either value.
  const float left = Time::time();
  const int64_t frames = Time::frameCount();
  for (int i = 0; i < 5; ++i) engine.Step(0.1f);
  EXPECT_FLOAT_EQ(Time::time(), left);
  EXPECT_EQ(Time::frameCount(), frames);
  EXPECT_EQ(counter->updates, 2);
  // One frame before, the one that leaves and five in the background make seven.
  EXPECT_EQ(shown->frames, 7) << "the window keeps being drawn";

  Input::InjectFocus(true);
  engine.Step(0.1f);
  EXPECT_FALSE(sound->IsPaused());
  EXPECT_EQ(counter->updates, 3);
  // Only the returning step adds its 0.1; the half second stepped in the background is not caught
  // up.
  EXPECT_NEAR(Time::time(), left + 0.1f, 1e-5f);
  // Five more background frames must not pause again what is already paused.
  EXPECT_EQ(std::count(sound->Calls().begin(), sound->Calls().end(), "Pause on"), 1);
  // Audio is static and not a member of the local engine, so the backend is taken out by hand.
  Audio::SetBackend(nullptr);
}

TEST(EngineTest, TheFullScreenKeysReachTheWindow) {
  Engine engine;
  auto window = std::make_unique<Window>();
  Window* shown = window.get();
  engine.SetRenderer(std::move(window));
  Input::InjectKey(Key::F11, true);
  Input::InjectKey(Key::F11, false);
  engine.Step();
  // Built as a full event because it has to carry the Alt modifier.
  Input::Inject(KeyEvent{Key::Enter, true, false, kModAlt});
  engine.Step();
  Input::InjectKey(Key::Enter, true);
  engine.Step();
  EXPECT_EQ(shown->toggles, 2) << "Enter without Alt presses a button instead";
}

}  // namespace

namespace {

// Its text is made from the current value at each call, so a change shows in the next memory line.
struct CachingWindow : Window {
  std::string MemoryUse() const override { return "window caches " + std::to_string(held); }
  int held = 3;
};

}  // namespace

TEST(EngineTest, TheMemoryLineHasTheProcessTheDrawnSpritesTheRendererAndEachAddedPart) {
  Engine engine;
  auto window = std::make_unique<CachingWindow>();
  CachingWindow* caches = window.get();
  engine.SetRenderer(std::move(window));
  // Once drawn, 512 x 512 pixels of 4 bytes are exactly 1.0 MB. Registering only stores the
  // source.
  Resources::RegisterSprite("big", [] { return Bitmap{512, 512, std::vector<uint32_t>(512 * 512)}; });
  Resources::RegisterSprite("never", [] { return Bitmap{64, 64, std::vector<uint32_t>(64 * 64)}; });
  int asked = 0;
  // The counter shows that each memory line asks the part exactly once, and afresh.
  engine.memory().Add([&asked] { return "rigs " + std::to_string(++asked); });
  engine.memory().Add([] { return std::string(); });  // a part with nothing to say is left out

  std::string line = engine.MemoryLine();
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(line.rfind("resident ", 0), 0u) << line;
  EXPECT_EQ(line.find("resident 0.0 MB"), std::string::npos) << line;
  EXPECT_NE(line.find(", sprites 0 of 2 drawn (0.0 MB)"), std::string::npos) << line;
  EXPECT_NE(line.find(", rigs 1"), std::string::npos) << line;
  EXPECT_NE(line.find(", window caches 3"), std::string::npos) << line;
  // Guards against the empty part leaving a bare separator behind.
  EXPECT_EQ(line.find(", ,"), std::string::npos) << line;

  // Loading alone does not draw a sprite; asking for its bitmap does, and that moves the count to
  // 1 of 2.
  Resources::LoadSprite("big")->sharedBitmap();
  caches->held = 5;
  line = engine.MemoryLine();
  EXPECT_NE(line.find(", sprites 1 of 2 drawn (1.0 MB)"), std::string::npos) << line;
  EXPECT_NE(line.find(", rigs 2"), std::string::npos) << line;
  EXPECT_NE(line.find(", window caches 5"), std::string::npos) << line;
}
