/*
 * Numbers the stages of an ad unit and pairs each with its name for the enum helpers.
 */
#pragma once
// Where an ad unit stands. Recorded for logs and checks; no decision reads it.

#include <array>
#include <cstdint>
#include <utility>

#include "util/EnumUtils.h"

// Units start at Idle, and their handlers assign later values without checking the previous one.
enum class ApplovinAdState : int32_t {
  Idle = 0,
  Initialized = 1,
  Loading = 2,
  Loaded = 3,
  Started = 4,
  StartClose = 5,
  Closed = 6,
  Completed = 7,
  Error = 8,
};

template <>
struct zub::EnumMembers<ApplovinAdState> {
  // A new state needs an entry here and a larger array size; a size without its entry leaves a
  // null name.
  static constexpr std::array<std::pair<ApplovinAdState, const char*>, 9> list{{
      {ApplovinAdState::Idle, "Idle"},
      {ApplovinAdState::Initialized, "Initialized"},
      {ApplovinAdState::Loading, "Loading"},
      {ApplovinAdState::Loaded, "Loaded"},
      {ApplovinAdState::Started, "Started"},
      {ApplovinAdState::StartClose, "StartClose"},
      {ApplovinAdState::Closed, "Closed"},
      {ApplovinAdState::Completed, "Completed"},
      {ApplovinAdState::Error, "Error"},
  }};
};
