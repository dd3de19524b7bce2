#pragma once
// The daily cap on rewarded videos. The count lives in the preference store with the time
// of its last change and starts again from zero on the first use of a new local calendar
// day (by date, not by 24-hour periods). Nothing is held in memory besides the cap, so
// every instance sees the same count. Main thread only.

#include <cstdint>
#include <memory>

#include "ads/AdsPlayLimitManagerLocalStorage.h"
#include "ads/LocalClock.h"

class AdsPlayLimitManager {
 public:
  // The device's clock and time zone.
  AdsPlayLimitManager();
  explicit AdsPlayLimitManager(std::shared_ptr<const LocalClock> clock);

  int32_t numOfMaxDailyPlay = 120;

  // Whether another rewarded play is allowed today.
  bool Test();
  void AddPlayCount();
  // Resets the stored count when the last change was not made today (local date).
  void RefreshRewardedCount();

  int64_t CurrentTimestamp() const;
  LocalDateTime FromTimestamp(int64_t timestamp) const;
  bool IsToday(const LocalDateTime& dateTime) const;

  AdsPlayLimitManagerLocalStorage& storage() { return _storage; }

 private:
  std::shared_ptr<const LocalClock> _clock;
  AdsPlayLimitManagerLocalStorage _storage;
};
