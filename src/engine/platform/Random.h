#pragma once
// The game's random generator, one per engine (the one in use on this thread, see
// engine/Engine.h). Every draw is computed by our own code from mt19937_64 output (whose
// sequence the C++ standard fixes), so a seed replays the same run on every platform and
// standard library; std::uniform_*_distribution would not. An engine starts from a seed
// drawn from the system.

#include <cstdint>

namespace engine {

class Random {
 public:
  static void Seed(uint64_t seed);
  // The seed of the current sequence: the last Seed(), or the one drawn when the engine was
  // made, so a run can log it and be replayed.
  static uint64_t GetSeed();

  // Uniform in [min, maxExclusive); min when maxExclusive <= min.
  static int Range(int min, int maxExclusive);
  // Uniform in [min, max], both ends included; the ends may come in either order.
  static float Range(float min, float max);
  // Uniform in [0, 1], both ends included.
  static float Value();

  // The raw 64-bit output, for callers that build their own draws.
  static uint64_t NextBits();
};

}  // namespace engine
