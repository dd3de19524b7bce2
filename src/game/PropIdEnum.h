#pragma once
// The identifier of an eaten prop, reported with PropReceived and tracked by that number.

#include <array>
#include <cstdint>
#include <utility>

#include "util/EnumMembers.h"

enum class PropIdEnum : int32_t {
  Null = 0,
  ClearProp = 1,
  BigProp = 2,
  LevelUpProp = 3,
  DoubleExpProp = 4,
};

template <>
struct zub::EnumMembers<PropIdEnum> {
  static constexpr std::array<std::pair<PropIdEnum, const char*>, 5> list{{
      {PropIdEnum::Null, "Null"},
      {PropIdEnum::ClearProp, "ClearProp"},
      {PropIdEnum::BigProp, "BigProp"},
      {PropIdEnum::LevelUpProp, "LevelUpProp"},
      {PropIdEnum::DoubleExpProp, "DoubleExpProp"},
  }};
};
