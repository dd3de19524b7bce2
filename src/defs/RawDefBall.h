/*
 * A ball row in the shape JsonValueUtils::ReadRecord can fill: it walks the table from Describe
 * and sets each listed member that the row has. Only id is converted to an integer; the others are
 * zub::Value and take any scalar unchanged.
 */
#pragma once

#include <cstdint>

#include "defs/RawDefBased.h"
#include "util/Describe.h"

class RawDefBall : public RawDefBased {
 public:
  int32_t id = 0;
  zub::Value value;
  zub::Value displayValue;
  zub::Value rewardExp;
  zub::Value rewardScore;
  zub::Value meshImg;
  zub::Value meshColor;

  /* Typed reading visits only the fields listed here, so a member left out keeps its default. */
  static const zub::Fields<RawDefBall>& Describe() {
    static const zub::Fields<RawDefBall> fields{zub::Field("id", &RawDefBall::id),
                                                zub::Field("value", &RawDefBall::value),
                                                zub::Field("displayValue", &RawDefBall::displayValue),
                                                zub::Field("rewardExp", &RawDefBall::rewardExp),
                                                zub::Field("rewardScore", &RawDefBall::rewardScore),
                                                zub::Field("meshImg", &RawDefBall::meshImg),
                                                zub::Field("meshColor", &RawDefBall::meshColor)};
    return fields;
  }
};
