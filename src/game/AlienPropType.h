#pragma once
// The kind of a prop: picks its template and its release timer.

#include <array>
#include <cstdint>
#include <utility>

#include "util/EnumMembers.h"

enum class AlienPropType : int32_t {
  big = 0,
  boom = 1,
  exp = 2,
  levelup = 3,
};

template <>
struct zub::EnumMembers<AlienPropType> {
  static constexpr std::array<std::pair<AlienPropType, const char*>, 4> list{{
      {AlienPropType::big, "big"},
      {AlienPropType::boom, "boom"},
      {AlienPropType::exp, "exp"},
      {AlienPropType::levelup, "levelup"},
  }};
};
