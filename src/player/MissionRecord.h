#pragma once
// What the player has achieved in one mission, over every game of it. Kept in the
// preference store under "MissionRecords" (one JSON array of all missions' records).

#include <cstdint>
#include <string>

#include "util/Describe.h"

class MissionRecord {
 public:
  static constexpr const char* kKeySpace = "MissionRecords";

  // The mission level.
  int32_t id = 0;
  int32_t bestScore = 0;
  // The highest avatar level reached.
  int32_t bestLevel = 0;
  // Every game started, also one that never ended (the game was closed).
  int32_t gamesPlayed = 0;
  int32_t wins = 0;
  int32_t losses = 0;
  // Seconds of play, pauses and the revive offer excluded.
  double totalSeconds = 0;

  static const zub::Fields<MissionRecord>& Describe();
  std::string ToString() const { return zub::ObjectUtils::ToStringReflection(*this); }
  bool operator==(const MissionRecord&) const = default;
};
