#pragma once
// The engine's clock. Game time is the sum of frame steps; the game's own pause is
// logical and never stops it.

#include <cstdint>

namespace engine {

struct Time {
  static inline float time = 0;       // seconds of game time since the engine started
  static inline float deltaTime = 0;  // this frame's step
  static inline float fixedDeltaTime = 0.02f;
  static inline float fixedTime = 0;
  static inline float timeScale = 1;
  static inline float unscaledTime = 0;
  static inline int64_t frameCount = 0;
  static inline bool inFixedStep = false;

  static void Reset() {
    time = deltaTime = fixedTime = unscaledTime = 0;
    fixedDeltaTime = 0.02f;
    timeScale = 1;
    frameCount = 0;
    inFixedStep = false;
  }
};

}  // namespace engine
