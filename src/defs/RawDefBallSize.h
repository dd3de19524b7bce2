/*
 * A ball size row for typed reading through its field table: an integer id, and a ratio that keeps
 * whatever scalar kind the JSON has.
 */
#pragma once

#include <cstdint>

#include "defs/RawDefBased.h"
#include "util/Describe.h"

class RawDefBallSize : public RawDefBased {
 public:
  int32_t id = 0;
  zub::Value sizeRatio;

  static const zub::Fields<RawDefBallSize>& Describe() {
    static const zub::Fields<RawDefBallSize> fields{zub::Field("id", &RawDefBallSize::id),
                                                    zub::Field("sizeRatio", &RawDefBallSize::sizeRatio)};
    return fields;
  }
};
