#pragma once
// The engine's clock. Game time is the sum of frame steps; the game's own pause is
// logical and never stops it. Each engine has its own clock; Time reads the one of the
// engine in use on this thread (see engine/Engine.h).

#include <cstdint>

#include "engine/services/Services.h"

namespace engine {

struct Clock {
  float time = 0;       // seconds of game time since the engine started
  float deltaTime = 0;  // this frame's step
  float fixedDeltaTime = 0.02f;
  float fixedTime = 0;
  float timeScale = 1;
  float unscaledTime = 0;
  int64_t frameCount = 0;
  bool inFixedStep = false;
};

class Time {
 public:
  // A std::logic_error when no engine is in use on this thread.
  static Clock& clock() { return Services::Require("Time").Get<Clock>(); }

  static float time() { return clock().time; }
  static float deltaTime() { return clock().deltaTime; }
  static float fixedDeltaTime() { return clock().fixedDeltaTime; }
  static float fixedTime() { return clock().fixedTime; }
  static float timeScale() { return clock().timeScale; }
  static void SetTimeScale(float scale) { clock().timeScale = scale; }
  static float unscaledTime() { return clock().unscaledTime; }
  static int64_t frameCount() { return clock().frameCount; }
  static bool inFixedStep() { return clock().inFixedStep; }
};

}  // namespace engine
