/*
 * A mission row for typed reading through its field table. The two ball ids stay zub::Value, so a
 * number and a text are both kept as they stand, unlike id.
 */
#pragma once

#include <cstdint>

#include "defs/RawDefBased.h"
#include "util/Describe.h"

class RawDefMission : public RawDefBased {
 public:
  int32_t id = 0;
  zub::Value goalBallId;
  zub::Value lowBallId;

  static const zub::Fields<RawDefMission>& Describe() {
    static const zub::Fields<RawDefMission> fields{zub::Field("id", &RawDefMission::id),
                                                   zub::Field("goalBallId", &RawDefMission::goalBallId),
                                                   zub::Field("lowBallId", &RawDefMission::lowBallId)};
    return fields;
  }
};
