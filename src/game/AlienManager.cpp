/*
 * Builds an Alien by value, looking up its definition under the player's current group; without
 * both managers or a matching definition, only the level is filled in.
 */
#include "game/AlienManager.h"

#include "defs/GameDefManager.h"
#include "player/PlayerManager.h"
#include "zub/InjectionBinder.h"

void AlienManager::Inject(zub::Injector& in) {
  defManager = in.Get<GameDefManager>();
  playerManager = in.Get<PlayerManager>();
}

Alien AlienManager::GetAlien(int32_t level) const {
  Alien alien;
  alien.level = level;
  if (!defManager || !playerManager) return alien;
  if (auto def = defManager->GetAlien(level, playerManager->currentAlienGroup())) {
    alien.speedMuilt = def->speedMulit;
    alien.alienDef = std::move(def);
  }
  return alien;
}
