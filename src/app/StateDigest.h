#pragma once
// The digest a recording keeps every 30 frames and at its end, and a replay compares: the
// game state hash of the player and the field, plus where the avatar is and which screens
// are open, so that a lost tap or a dropped drag shows at the next checkpoint rather than
// only once it has cost an alien.

#include <cstdint>
#include <string>

class StateDigest {
 public:
  // The state of the running application; before the context exists, only the screens.
  static uint64_t Current();
  static std::string ToHex(uint64_t digest);
};
