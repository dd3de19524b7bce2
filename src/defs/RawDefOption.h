/*
 * An option row for typed reading through its field table; id must be readable as an integer,
 * while value may differ in kind between rows.
 */
#pragma once

#include <cstdint>

#include "defs/RawDefBased.h"
#include "util/Describe.h"

class RawDefOption : public RawDefBased {
 public:
  int32_t id = 0;
  // Any scalar, kept with its JSON type.
  zub::Value value;

  static const zub::Fields<RawDefOption>& Describe() {
    static const zub::Fields<RawDefOption> fields{zub::Field("id", &RawDefOption::id),
                                                  zub::Field("value", &RawDefOption::value)};
    return fields;
  }
};
