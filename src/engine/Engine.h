#pragma once
// The engine: owns the scene and its services and advances them one frame at a time in
// a fixed order:
//   1. input; 2. fixed steps at 50 Hz (bodies follow objects, physics step, contacts,
//   FixedUpdate); 3. Start, then Update in hierarchy order; 4. delayed calls and
//   routines; 5. tweens; 6. LateUpdate; 7. destruction of objects marked this frame;
//   8. render.
// Headless runs step by exactly 1/fps, so a run is reproducible from its command line.
//
// One rule for the engine's services: each belongs to exactly one Engine and is reached
// through it. The engine makes its own on first use (scene, scheduler, tweens, clock,
// pointer, random generator, audio players, preference store, resources, canvas and
// event-system state, scene singletons) and keeps what the run hands over (physics,
// renderer, audio backend, preference file; the game's root context, environment, locale,
// ads choice, analytics journal and event trace); a second hand-over replaces the first.
// Static facades (Time::time(), Input, Random, Audio, PlayerPrefs, Resources,
// Scene::Current(), Context::Root(), Env, EventTrace, ...) read the engine in use on the
// calling thread: the innermost one being stepped, made, destroyed or opened in an
// Engine::Scope, else the one made last there that still exists. Objects and components act
// on the engine of their own scene. Nothing keeps a global copy, so engines one after the
// other, interleaved or on two threads never share state. Code run between frames for an
// engine other than the last one made opens an Engine::Scope; a new service keeps its state
// with the engine: `Services::Require("Name").Get<NameState>()`.
//
// While the game is in the background (Input::inForeground() false) frames only pump events
// and draw: no time passes and nothing updates, so no countdown runs behind the player's
// back, and all sound holds. The frame that loses the foreground still runs in full, so the
// game can react to it (pause, show the pause screen) before it freezes.

#include <functional>
#include <memory>
#include <string>

#include "engine/MemoryReport.h"
#include "engine/routine/Scheduler.h"
#include "engine/scene/Scene.h"
#include "engine/services/Services.h"
#include "engine/tween/Tween.h"

namespace engine {

// The physics world, stepped from the fixed-step phase.
class IPhysics {
 public:
  virtual ~IPhysics() = default;
  virtual void Step(float dt) = 0;
};

// A window (or an offscreen surface, or nothing at all) that shows the scene.
class IRenderer {
 public:
  virtual ~IRenderer() = default;
  // Reads window and pointer events into Input; false once the user asked to quit.
  virtual bool PumpEvents() = 0;
  virtual void Render(Scene& scene) = 0;
  virtual bool SaveScreenshot(const std::string& path) = 0;
  virtual int width() const = 0;
  virtual int height() const = 0;
  // A window that can fill the screen switches between that and its last windowed size.
  virtual void ToggleFullscreen() {}
  // What its caches hold, for the memory report; empty when it keeps none.
  virtual std::string MemoryUse() const { return {}; }
};

struct EngineOptions {
  int fps = 30;
  bool headless = true;    // no window, no sound
  bool offscreen = false;  // draw without a display (screenshots)
  int windowWidth = 450;
  int windowHeight = 800;
  bool fullscreen = false;  // a window opens filling the screen
  std::string title = "Gobble Galaxy";
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine in use on this thread (see the rule above); null when there is none.
  static Engine* Current();

  // Puts an engine in use on this thread for the scope's lifetime.
  class Scope {
   public:
    explicit Scope(Engine& engine) : _use(engine._services) {}

   private:
    Services::Scope _use;
  };

  Services& services() { return _services; }
  Scene& scene() { return *_scene; }
  Scheduler& scheduler() { return *_scheduler; }
  TweenManager& tweens() { return *_tweens; }
  const EngineOptions& options() const { return _options; }

  void SetPhysics(std::unique_ptr<IPhysics> physics);
  IPhysics* physics() const { return _physics.get(); }
  void SetRenderer(std::unique_ptr<IRenderer> renderer);
  IRenderer* renderer() const { return _renderer.get(); }

  void SetTargetFrameRate(int fps);
  int targetFrameRate() const { return _options.fps; }
  float frameStep() const { return 1.0f / static_cast<float>(_options.fps); }

  // One frame of `dt` seconds (a fixed 1/fps when omitted); in the background, none pass.
  void Step(float dt);
  void Step() { Step(frameStep()); }
  // Runs frames until quit, `maxFrames` (when >= 0) or `until` returns true. With a window
  // the loop paces itself to the target frame rate; headless it runs flat out.
  void Run(int maxFrames = -1, const std::function<bool()>& until = nullptr);
  void Quit() { _quit = true; }
  bool quitRequested() const { return _quit; }

  // Drawn after the scene every frame (the developer console uses this).
  void AddOverlay(std::function<void()> draw);
  void RunOverlays();

  // The process, the sprites, the renderer's caches and whatever else was added; logged at
  // debug level once a minute while Run plays.
  MemoryReport& memory() { return _memory; }
  std::string MemoryLine();

 private:
  Services _services;  // first in, last out: every other part may use it as it goes
  EngineOptions _options;
  std::unique_ptr<Scene> _scene;
  std::unique_ptr<Scheduler> _scheduler;
  std::unique_ptr<TweenManager> _tweens;
  std::unique_ptr<IPhysics> _physics;
  std::unique_ptr<IRenderer> _renderer;
  std::vector<std::function<void()>> _overlays;
  MemoryReport _memory;
  float _fixedAccumulator = 0;
  bool _quit = false;
};

}  // namespace engine
