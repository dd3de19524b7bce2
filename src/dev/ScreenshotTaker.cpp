/*
 * Queues screenshot paths with the frame they were asked for and saves them from LateUpdate once
 * they are two frames old. CanTakeScreenshots tells callers beforehand whether an SDL renderer is
 * there to read from.
 */
#include "dev/ScreenshotTaker.h"

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/SdlRenderer.h"
#include "engine/time/Time.h"

bool ScreenshotTaker::CanTakeScreenshots() {
  engine::Engine* engine = engine::Engine::Current();
  auto* renderer = engine ? dynamic_cast<engine::SdlRenderer*>(engine->renderer()) : nullptr;
  return renderer && renderer->ok();
}

void ScreenshotTaker::Request(std::string path) {
  _pending.push_back({std::move(path), static_cast<long long>(engine::Time::frameCount())});
}

void ScreenshotTaker::LateUpdate() {
  engine::Engine* engine = engine::Engine::Current();
  const auto frame = static_cast<long long>(engine::Time::frameCount());
  std::vector<Pending> waiting;
  // A request made in frame 10 waits through frames 10 and 11 and is saved in frame 12. Requests
  // that are too young move to the new list in their old order; a failed save is logged and not
  // tried again.
  for (Pending& shot : _pending) {
    // The frame after the request draws it; this frame, before its own drawing, reads it.
    if (frame < shot.requestedAt + 2) {
      waiting.push_back(std::move(shot));
      continue;
    }
    if (engine && engine->renderer() && engine->renderer()->SaveScreenshot(shot.path)) {
      engine::Log::Info("[Dev] screenshot written to " + shot.path);
    } else {
      engine::Log::Error("[Dev] could not write the screenshot " + shot.path);
    }
  }
  _pending = std::move(waiting);
}

void ScreenshotTaker::OnDestroy() {
  for (const Pending& shot : _pending) engine::Log::Warning("[Dev] the run ended before the screenshot " + shot.path);
}
