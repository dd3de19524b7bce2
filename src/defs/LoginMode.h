/*
 * Pairs four login modes with their names for zub::EnumMembers; the numbers are explicit, so
 * reordering the enumerators leaves the values alone.
 */
#pragma once

#include <array>
#include <utility>

#include "util/EnumMembers.h"

enum class LoginMode { GUESS = 0, WECHAT = 1, GUESS_AND_WECHAT = 2, APPLE = 3 };

template <>
struct zub::EnumMembers<LoginMode> {
  /* The array's size is spelled out, so a fifth mode needs both a row and a 5 here. */
  static constexpr std::array<std::pair<LoginMode, const char*>, 4> list{
      {{LoginMode::GUESS, "GUESS"},
       {LoginMode::WECHAT, "WECHAT"},
       {LoginMode::GUESS_AND_WECHAT, "GUESS_AND_WECHAT"},
       {LoginMode::APPLE, "APPLE"}}};
};
