#include "engine/Engine.h"

#include <thread>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/time/FramePacer.h"
#include "engine/time/FrameStats.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
Engine* g_engine = nullptr;
}

Engine::Engine(EngineOptions options) : _options(std::move(options)) {
  if (_options.fps <= 0) _options.fps = 30;
  Time::Reset();
  Input::Reset();
  _scene = std::make_unique<Scene>();
  _scheduler = std::make_unique<Scheduler>(*_scene);
  _tweens = std::make_unique<TweenManager>(*_scene);
  if (!g_engine) g_engine = this;
}

Engine::~Engine() {
  // Objects go first, while the services their OnDestroy hooks may touch still exist.
  _scene->DestroyAll();
  _overlays.clear();
  _physics.reset();
  _tweens.reset();
  _scheduler.reset();
  _scene.reset();
  _renderer.reset();
  if (g_engine == this) g_engine = nullptr;
}

Engine* Engine::Current() { return g_engine; }

void Engine::SetPhysics(std::unique_ptr<IPhysics> physics) { _physics = std::move(physics); }
void Engine::SetRenderer(std::unique_ptr<IRenderer> renderer) { _renderer = std::move(renderer); }

void Engine::SetTargetFrameRate(int fps) {
  if (fps > 0) _options.fps = fps;
}

void Engine::AddOverlay(std::function<void()> draw) { _overlays.push_back(std::move(draw)); }

void Engine::RunOverlays() {
  for (auto& o : _overlays) o();
}

void Engine::Step(float dt) {
  if (dt < 0) dt = 0;
  ++Time::frameCount;
  Time::unscaledTime += dt;
  Time::deltaTime = dt * Time::timeScale;
  Time::time += Time::deltaTime;

  if (_renderer && !_renderer->PumpEvents()) _quit = true;
  Input::BeginFrame();

  _fixedAccumulator += Time::deltaTime;
  const float fixed = Time::fixedDeltaTime;
  while (_fixedAccumulator + 1e-6f >= fixed) {
    _fixedAccumulator -= fixed;
    Time::fixedTime += fixed;
    Time::inFixedStep = true;
    if (_physics) _physics->Step(fixed);
    _scene->RunFixedUpdate();
    Time::inFixedStep = false;
  }

  _scene->RunStarts();
  _scene->RunUpdate();
  _scheduler->Tick();
  _tweens->Update(Time::deltaTime);
  _scene->RunLateUpdate();
  _scene->FlushDestroyed(Time::time);

  if (_renderer) _renderer->Render(*_scene);
}

void Engine::Run(int maxFrames, const std::function<bool()>& until) {
  const bool paced = _renderer && !_options.headless;
  FramePacer pacer(_options.fps);
  FrameStats stats;
  // Entering the loop counts as a frame start, so the first frame keeps its distance from
  // whatever was drawn just before.
  if (paced) pacer.BeginFrame(FramePacer::Clock::now());
  for (int frame = 0; !_quit && (maxFrames < 0 || frame < maxFrames); ++frame) {
    if (until && until()) break;
    if (!paced) {
      Step(frameStep());
      continue;
    }
    pacer.SetFps(_options.fps);
    std::this_thread::sleep_until(pacer.deadline());
    const double step = pacer.BeginFrame(FramePacer::Clock::now());
    stats.Add(step);
    // A long stall (a dragged window, a debugger) must not fast-forward the game.
    Step(static_cast<float>(std::min(step, 0.1)));
  }
  // A frame is late when it starts later than a period and a millisecond after the last.
  if (paced && stats.frames() > 0) {
    Log::Info("[Engine] " + stats.Summary(1.0 / _options.fps + 0.001));
  }
}

}  // namespace engine
