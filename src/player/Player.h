#pragma once
// The avatar's state in the current game. Lives in memory only: every launch starts afresh.

#include <cstdint>
#include <optional>

#include "defs/AlienDef.h"

class Player {
 public:
  int32_t id = 0;
  // Absent when the definitions have no row for the level; level() then reads 0.
  std::optional<AlienDef> currentAlien;
  // The next level's record; its targetExp is what leaves the current level.
  std::optional<AlienDef> targetAlien;
  int32_t score = 0;
  int32_t redGiftCount = 0;
  int32_t coinCount = 0;
  // May go below zero: each hit is applied as it comes.
  int32_t currentHpCount = 0;
  int32_t currentExp = 0;

  int32_t level() const { return currentAlien ? currentAlien->level : 0; }
  int32_t targetExp() const { return targetAlien ? targetAlien->targetExp : 0; }
};
