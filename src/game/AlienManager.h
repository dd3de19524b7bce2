#pragma once
// Makes Alien records for the player's current alien group.

#include <cstdint>
#include <memory>

#include "game/Alien.h"

class GameDefManager;
class PlayerManager;

namespace zub {
class Injector;
}

class AlienManager {
 public:
  void Inject(zub::Injector& in);

  // A new record every call, so actors never share one.
  Alien GetAlien(int32_t level) const;

  std::shared_ptr<GameDefManager> defManager;
  std::shared_ptr<PlayerManager> playerManager;
};
