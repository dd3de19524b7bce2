/*
 * Small records whose static Describe() tables pair each member with its JSON key. A table is
 * built on first use and then shared; a member left out of it would not be converted.
 */
#pragma once
// Message classes of the messaging tests.

#include <cstdint>
#include <string>

#include "util/Describe.h"

struct Ping {
  std::string name;
  int32_t level = 0;
  static const zub::Fields<Ping>& Describe() {
    static const zub::Fields<Ping> fields{zub::Field("name", &Ping::name), zub::Field("level", &Ping::level)};
    return fields;
  }
};

struct Pong {
  int32_t score = 0;
  static const zub::Fields<Pong>& Describe() {
    static const zub::Fields<Pong> fields{zub::Field("score", &Pong::score)};
    return fields;
  }
};

// Mapped nowhere.
struct Stray {
  int32_t x = 0;
  static const zub::Fields<Stray>& Describe() {
    static const zub::Fields<Stray> fields{zub::Field("x", &Stray::x)};
    return fields;
  }
};
