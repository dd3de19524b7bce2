#pragma once
// The root record of the definition file. A list is absent when its section is.

#include <optional>
#include <vector>

#include "defs/RawDefBall.h"
#include "defs/RawDefBallSize.h"
#include "defs/RawDefBased.h"
#include "defs/RawDefMission.h"
#include "defs/RawDefNpc.h"
#include "defs/RawDefOption.h"
#include "defs/RawDefStrings.h"

class RawDefMetadataLib : public RawDefBased {
 public:
  std::optional<std::vector<RawDefOption>> options;
  std::optional<std::vector<RawDefBased>> props;
  std::optional<std::vector<RawDefNpc>> npcs;
  std::optional<std::vector<RawDefMission>> missions;
  std::optional<std::vector<RawDefBall>> balls;
  std::optional<std::vector<RawDefBallSize>> ballSizes;
  std::optional<std::vector<RawDefBased>> playerLevels;
  std::optional<std::vector<RawDefStrings>> strings;
};
