#pragma once
// The run-time record of one alien of the current group: what the actor needs to move and
// what eating it is worth.

#include <cstdint>
#include <optional>
#include <string>

#include "defs/AlienDef.h"

class Alien {
 public:
  int32_t level = 0;
  float speedMuilt = 0;
  // Absent when the tables have no row for the level; the speed then stays 0.
  std::optional<AlienDef> alienDef;
  std::string name;
  std::string resPath;
};
