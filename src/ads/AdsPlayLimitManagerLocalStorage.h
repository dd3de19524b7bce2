#pragma once
// The preference keys of the rewarded play limit. Both values read as 0 when absent.
//
// The timestamp is kept in a 32-bit preference as the low 32 bits of the Unix seconds and
// read back unsigned, so it stays correct until 2106 instead of turning negative in 2038
// (a negative time would never be "today" and the cap would reset on every request).

#include <cstdint>

class AdsPlayLimitManagerLocalStorage {
 public:
  static constexpr const char* KeyPrefix = "AdsPlayLimitManagerLocalStorage.";
  static constexpr const char* LastDayRewardedCountKey = "AdsPlayLimitManagerLocalStorage.LastDayRewardedCountKey";
  static constexpr const char* LastRewardedTimestampKey = "AdsPlayLimitManagerLocalStorage.LastRewardedTimestampKey";

  int32_t lastDayRewardedCount() const;
  void lastDayRewardedCount(int32_t count);

  int64_t lastDayRewardedTimestamp() const;
  void lastDayRewardedTimestamp(int64_t unixSeconds);
};
