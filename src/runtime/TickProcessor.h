#pragma once
// Runs its handlers at a fixed virtual frame rate (15 per second unless changed), however
// often and with whatever step its host calls OnUpdate. A slow host call is caught up by
// running several virtual frames at once, each with the same fixed deltaTime; there is no
// cap on the catch-up. Main thread only: no locks.

#include <cstdint>
#include <queue>
#include <vector>

#include "runtime/ITickContext.h"
#include "runtime/ITickProcessor.h"

class TickProcessor : public ITickProcessor {
 public:
  // The one context handed to every handler of every frame.
  class TickContext : public ITickContext {
   public:
    float deltaTime() const override { return _deltaTime; }
    void SetDeltaTime(float deltaTime) { _deltaTime = deltaTime; }

   private:
    float _deltaTime = 0;
  };

  TickProcessor() = default;

  void Add(TickHandler handler) override;
  void Remove(TickHandler handler) override;

  // Advances by the engine's step of this frame (the fixed step inside FixedUpdate).
  void OnUpdate();
  void OnUpdate(float deltaTime);

  float tickDeltaTime() const { return timePerFrame; }
  // Throws std::invalid_argument unless positive: a zero step would never catch up.
  void SetTickDeltaTime(float seconds);

  int32_t sessionCount() const { return nSessions; }
  int32_t frameCount() const { return nFrames; }
  float passedTime() const { return totalPassTime; }
  const std::vector<TickHandler>& activeSessions() const { return sessions; }

 private:
  void TakeIn();
  void RunFrame();

  std::queue<TickHandler> newSessions;
  std::queue<TickHandler> removingSessions;
  std::vector<TickHandler> sessions;
  int32_t nSessions = 0;
  float timePerFrame = 0.06666667f;
  float totalPassTime = 0;
  float nextFrameTime = 0;
  int32_t nFrames = 0;
  TickContext tickContext;
};
