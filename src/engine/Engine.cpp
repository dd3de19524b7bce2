#include "engine/Engine.h"

#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/time/FramePacer.h"
#include "engine/time/FrameStats.h"
#include "engine/time/Time.h"

namespace engine {

Engine::Engine(EngineOptions options) : _options(std::move(options)) {
  if (_options.fps <= 0) _options.fps = 30;
  _services.Set<Engine>(this);
  _scene = std::make_unique<Scene>(_services);
  _scheduler = std::make_unique<Scheduler>(*_scene);
  _tweens = std::make_unique<TweenManager>(*_scene);
}

Engine::~Engine() {
  Services::Scope use(_services);
  // Objects go first, while the services their OnDestroy hooks may touch still exist.
  _scene->DestroyAll();
  _overlays.clear();
  _physics.reset();
  _tweens.reset();
  _scheduler.reset();
  _scene.reset();
  _renderer.reset();
  _services.Unset<Engine>(this);
}

Engine* Engine::Current() {
  Services* services = Services::Current();
  return services ? services->Find<Engine>() : nullptr;
}

void Engine::SetPhysics(std::unique_ptr<IPhysics> physics) { _physics = std::move(physics); }
void Engine::SetRenderer(std::unique_ptr<IRenderer> renderer) { _renderer = std::move(renderer); }

void Engine::SetTargetFrameRate(int fps) {
  if (fps > 0) _options.fps = fps;
}

void Engine::AddOverlay(std::function<void()> draw) { _overlays.push_back(std::move(draw)); }

void Engine::RunOverlays() {
  for (auto& o : _overlays) o();
}

std::string Engine::MemoryLine() {
  Services::Scope use(_services);
  const Resources::SpriteUse sprites = Resources::SpritesUse();
  std::string line = _memory.Line() + ", sprites " + std::to_string(sprites.drawn) + " of " +
                     std::to_string(sprites.registered) + " drawn (" + MemoryReport::Megabytes(sprites.bytes) + ")";
  if (_renderer) {
    if (std::string renderer = _renderer->MemoryUse(); !renderer.empty()) line += ", " + renderer;
  }
  return line;
}

void Engine::Step(float dt) {
  Services::Scope use(_services);
  Clock& clock = _services.Get<Clock>();
  if (dt < 0) dt = 0;
  if (_renderer && !_renderer->PumpEvents()) _quit = true;
  Input::BeginFrame();
  if (Input::focusLost()) Audio::Pause(true);
  if (Input::focusGained()) Audio::Pause(false);
  if (Input::Navigated(NavCommand::ToggleFullscreen) && _renderer) _renderer->ToggleFullscreen();
  if (!Input::inForeground() && !Input::focusLost()) {
    clock.deltaTime = 0;
    if (_renderer) _renderer->Render(*_scene);
    return;
  }

  ++clock.frameCount;
  clock.unscaledTime += dt;
  clock.deltaTime = dt * clock.timeScale;
  clock.time += clock.deltaTime;

  _fixedAccumulator += clock.deltaTime;
  const float fixed = clock.fixedDeltaTime;
  while (_fixedAccumulator + 1e-6f >= fixed) {
    _fixedAccumulator -= fixed;
    clock.fixedTime += fixed;
    clock.inFixedStep = true;
    if (_physics) _physics->Step(fixed);
    _scene->RunFixedUpdate();
    clock.inFixedStep = false;
  }

  _scene->RunStarts();
  _scene->RunUpdate();
  _scheduler->Tick();
  _tweens->Update(clock.deltaTime);
  _scene->RunLateUpdate();
  _scene->FlushDestroyed(clock.time);

  if (_renderer) _renderer->Render(*_scene);
}

void Engine::Run(int maxFrames, const std::function<bool()>& until) {
  Services::Scope use(_services);  // `until` reads this engine too
  const bool paced = _renderer && !_options.headless;
  FramePacer pacer(_options.fps);
  FrameStats stats;
  // Entering the loop counts as a frame start, so the first frame keeps its distance from
  // whatever was drawn just before.
  if (paced) pacer.BeginFrame(FramePacer::Clock::now());
  constexpr auto kMemoryEvery = std::chrono::minutes(1);
  constexpr double kSlowFrameSeconds = 0.05;
  constexpr auto kTrimEvery = std::chrono::seconds(5);
  auto memoryAt = std::chrono::steady_clock::now() + kMemoryEvery;
  auto trimAt = std::chrono::steady_clock::now() + kTrimEvery;
  for (int frame = 0; !_quit && (maxFrames < 0 || frame < maxFrames); ++frame) {
    if (until && until()) break;
    if (!paced) {
      Step(frameStep());
      continue;
    }
    // A frozen game in the background needs only a few frames a second to notice its return.
    const bool foreground = Input::inForeground();
    pacer.SetFps(foreground ? _options.fps : 10);
    std::this_thread::sleep_until(pacer.deadline());
    const double step = pacer.BeginFrame(FramePacer::Clock::now());
    if (foreground) stats.Add(step);
    // Named in the log with what happened around it, so a hitch can be traced to its screen.
    if (foreground && step > kSlowFrameSeconds) {
      Log::Info("[Engine] slow frame " + std::to_string(frame) + ": " + std::to_string(std::lround(step * 1000)) +
                " ms since the one before");
    }
    // A long stall (a dragged window, a debugger) must not fast-forward the game.
    Step(static_cast<float>(std::min(step, 0.1)));
    // In the time left before the next frame: without it the freed pages of pictures made and
    // dropped (copies, texts, art drawn on workers) stay resident and the game seems to grow.
    if (std::chrono::steady_clock::now() >= trimAt) {
      trimAt = std::chrono::steady_clock::now() + kTrimEvery;
      MemoryReport::ReturnFreePages();
    }
    if (Log::DebugEnabled() && std::chrono::steady_clock::now() >= memoryAt) {
      memoryAt += kMemoryEvery;
      Log::Debug("[Memory] " + MemoryLine());
    }
  }
  // A frame is late when it starts later than a period and a millisecond after the last.
  if (paced && stats.frames() > 0) {
    Log::Info("[Engine] " + stats.Summary(1.0 / _options.fps + 0.001));
  }
}

}  // namespace engine
