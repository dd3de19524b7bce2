/*
 * Counts rewarded plays per local day in the preference storage. Test and AddPlayCount both
 * refresh first, so a count left from another day is cleared before it is compared or raised.
 */
#include "ads/AdsPlayLimitManager.h"

#include <utility>

AdsPlayLimitManager::AdsPlayLimitManager() : AdsPlayLimitManager(LocalClock::System()) {}

AdsPlayLimitManager::AdsPlayLimitManager(std::shared_ptr<const LocalClock> clock) : _clock(std::move(clock)) {}

bool AdsPlayLimitManager::Test() {
  RefreshRewardedCount();
  // With the default cap of 120, a count of 119 still allows a play and 120 refuses it.
  return _storage.lastDayRewardedCount() < numOfMaxDailyPlay;
}

void AdsPlayLimitManager::AddPlayCount() {
  RefreshRewardedCount();
  _storage.lastDayRewardedCount(_storage.lastDayRewardedCount() + 1);
  _storage.lastDayRewardedTimestamp(CurrentTimestamp());
}

void AdsPlayLimitManager::RefreshRewardedCount() {
  if (IsToday(FromTimestamp(_storage.lastDayRewardedTimestamp()))) return;
  _storage.lastDayRewardedCount(0);
  // Stamping the reset with the current time makes later calls on the same day return early and
  // keep the count.
  _storage.lastDayRewardedTimestamp(CurrentTimestamp());
}

int64_t AdsPlayLimitManager::CurrentTimestamp() const { return _clock->UnixSeconds(); }

LocalDateTime AdsPlayLimitManager::FromTimestamp(int64_t timestamp) const { return _clock->ToLocal(timestamp); }

bool AdsPlayLimitManager::IsToday(const LocalDateTime& dateTime) const {
  return dateTime.IsSameDay(_clock->LocalNow());
}
