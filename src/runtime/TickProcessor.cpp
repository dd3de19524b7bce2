/*
 * Turns host steps of varying length into frames of constant length. Add and Remove only fill
 * queues; OnUpdate first applies them to the session list, then adds the step to the total time
 * and runs one frame for each boundary passed. A throwing handler is logged by name, and its
 * exception travels on to the host.
 */
#include "runtime/TickProcessor.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace {
constexpr const char* kTag = "[TickProcessor] ";
}

void TickProcessor::Add(TickHandler handler) {
  engine::Log::Info(kTag + std::string("Add session:") + handler.ToString());
  newSessions.push(std::move(handler));
}

void TickProcessor::Remove(TickHandler handler) {
  engine::Log::Info(kTag + std::string("Remove session:") + handler.ToString());
  removingSessions.push(std::move(handler));
}

void TickProcessor::SetTickDeltaTime(float seconds) {
  // Written as a negated comparison so that NaN is refused as well.
  if (!(seconds > 0)) throw std::invalid_argument("TickProcessor: tickDeltaTime must be positive");
  timePerFrame = seconds;
}

void TickProcessor::OnUpdate() {
  OnUpdate(engine::Time::inFixedStep() ? engine::Time::fixedDeltaTime() : engine::Time::deltaTime());
}

void TickProcessor::OnUpdate(float deltaTime) {
  TakeIn();
  totalPassTime += deltaTime;
  // The first boundary is 0, so the first positive step runs a frame at once. At the default rate
  // a first step of 0.1 runs two frames, for boundaries 0 and 0.0667, and leaves the next at about
  // 0.1333.
  while (totalPassTime > nextFrameTime) {
    ++nFrames;
    // Advanced before the frame runs, so a failing handler costs that one frame only
    // and the next call goes on with the rest of the backlog.
    nextFrameTime += timePerFrame;
    RunFrame();
  }
}

void TickProcessor::TakeIn() {
  int32_t added = 0;
  while (!newSessions.empty()) {
    TickHandler handler = std::move(newSessions.front());
    newSessions.pop();
    // A handler already listed is skipped, so it runs once per frame and a single Remove is
    // enough.
    if (std::find(sessions.begin(), sessions.end(), handler) != sessions.end()) continue;
    engine::Log::Info(kTag + std::string("AddNow session:") + handler.ToString());
    sessions.push_back(std::move(handler));
    ++added;
  }
  nSessions += added;

  // Removals follow additions, so a handler both added and removed between two updates does not
  // run, whichever call came first.
  int32_t removed = 0;
  while (!removingSessions.empty()) {
    TickHandler handler = std::move(removingSessions.front());
    removingSessions.pop();
    auto it = std::find(sessions.begin(), sessions.end(), handler);
    if (it == sessions.end()) continue;
    sessions.erase(it);
    engine::Log::Info(kTag + std::string("RemoveNow session:") + handler.ToString());
    ++removed;
  }
  nSessions -= removed;
}

void TickProcessor::RunFrame() {
  tickContext.SetDeltaTime(timePerFrame);
  // Handlers cannot change the list mid-frame (Add and Remove only queue), so plain
  // iteration is safe.
  for (const TickHandler& handler : sessions) {
    try {
      handler(tickContext);
    } catch (...) {
      engine::Log::Error("[TickProcessor] Tick error session:" + handler.ToString());
      throw;
    }
  }
}
