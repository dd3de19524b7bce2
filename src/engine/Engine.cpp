#include "engine/Engine.h"

#include <SDL.h>

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
Engine* g_engine = nullptr;
}

Engine::Engine(EngineOptions options) : _options(std::move(options)) {
  if (_options.fps <= 0) _options.fps = 30;
  Time::Reset();
  Input::Reset();
  Audio::Pause(false);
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
  if (_renderer && !_renderer->PumpEvents()) _quit = true;
  Input::BeginFrame();
  if (Input::focusLost()) Audio::Pause(true);
  if (Input::focusGained()) Audio::Pause(false);
  if (Input::Navigated(NavCommand::ToggleFullscreen) && _renderer) _renderer->ToggleFullscreen();
  if (!Input::inForeground() && !Input::focusLost()) {
    Time::deltaTime = 0;
    if (_renderer) _renderer->Render(*_scene);
    return;
  }

  ++Time::frameCount;
  Time::unscaledTime += dt;
  Time::deltaTime = dt * Time::timeScale;
  Time::time += Time::deltaTime;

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
  uint64_t last = SDL_GetPerformanceCounter();
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  for (int frame = 0; !_quit && (maxFrames < 0 || frame < maxFrames); ++frame) {
    if (until && until()) break;
    if (!paced) {
      Step(frameStep());
      continue;
    }
    uint64_t now = SDL_GetPerformanceCounter();
    double elapsed = static_cast<double>(now - last) / freq;
    // A frozen game in the background needs only a few frames a second to notice its return.
    double target = Input::inForeground() ? 1.0 / _options.fps : 0.1;
    if (elapsed < target) {
      SDL_Delay(static_cast<Uint32>((target - elapsed) * 1000.0));
      now = SDL_GetPerformanceCounter();
      elapsed = static_cast<double>(now - last) / freq;
    }
    last = now;
    // A long stall (a dragged window, a debugger) must not fast-forward the game.
    Step(static_cast<float>(std::min(elapsed, 0.1)));
  }
}

}  // namespace engine
