/*
 * An NPC row for typed reading through its field table; a nickname written as a number is read as
 * that number's text.
 */
#pragma once

#include <cstdint>
#include <string>

#include "defs/RawDefBased.h"
#include "util/Describe.h"

class RawDefNpc : public RawDefBased {
 public:
  int32_t id = 0;
  std::string nickname;

  static const zub::Fields<RawDefNpc>& Describe() {
    static const zub::Fields<RawDefNpc> fields{zub::Field("id", &RawDefNpc::id),
                                               zub::Field("nickname", &RawDefNpc::nickname)};
    return fields;
  }
};
