#pragma once
// Paints the parts of one alien and places them into its rig.

#include "art/AlienRig.h"

namespace art {

class AlienRigBuilder {
 public:
  // Throws std::out_of_range outside groups 1..3 and levels 1..15.
  static AlienRig Build(int group, int level);
};

}  // namespace art
