#pragma once
// The look of one alien as numbers: colours, counts and sizes chosen per family and level
// so that each level is fiercer than the last and neighbours never look alike.

#include <cstdint>

#include "art/Canvas.h"

namespace art {

enum class Pattern { None, Spots, Stripes, Belly, Rings };

struct AlienDesign {
  int group = 1;  // 1 jelly blobs, 2 squids, 3 crab-beetles
  int level = 1;
  double fierce = 0;  // 0 at level 1, 1 at level 15
  uint64_t seed = 0;

  Rgba body;
  Rgba accent;   // pattern, fins, shell plates
  Rgba outline;  // the dark rim of every part
  Rgba iris;
  Pattern pattern = Pattern::None;
  double aspect = 1;  // body width / height

  int eyeCount = 2;
  bool slitPupils = false;
  double browTilt = 0;  // 0 friendly .. 1 furious
  int teeth = 0;        // per row
  bool fangs = false;
  double mouthWidth = 0.4;  // of the body radius

  int mainLimbs = 2;   // feet, tentacles or legs
  int armPairs = 0;    // jelly arms, squid fins, beetle claws (0 or 1)
  double armSize = 1;  // claw and arm size factor
  int antennae = 0;    // 0, 1 or 2
  bool wings = false;  // jelly bat wings, squid hook whips, beetle mandibles
  int horns = 0;       // 0, 1 (a central horn) or 2
  double hornSize = 1;
  int spikes = 0;
  double spikeSize = 1;
  int crownPoints = 0;  // 0 means no crown

  static AlienDesign For(int group, int level);
};

}  // namespace art
