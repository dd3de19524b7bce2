#pragma once
// The ad providers "ads-provider-type" may name, by member name or number. Fixed numbers.

#include <array>
#include <cstdint>
#include <utility>

#include "util/EnumMembers.h"

enum class AdsProvider : int32_t {
  Noop = 0,
  Demo = 1,
  TopOn = 2,
  Gdt = 3,
  Applovin = 4,
};

template <>
struct zub::EnumMembers<AdsProvider> {
  static constexpr std::array<std::pair<AdsProvider, const char*>, 5> list{{
      {AdsProvider::Noop, "Noop"},
      {AdsProvider::Demo, "Demo"},
      {AdsProvider::TopOn, "TopOn"},
      {AdsProvider::Gdt, "Gdt"},
      {AdsProvider::Applovin, "Applovin"},
  }};
};
