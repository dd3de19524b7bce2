/*
 * Saves and restores the daily rewarded count and timestamp through PlayerPrefs, with no checks on
 * either; the two are written separately, so callers must keep them in step.
 */
#include "ads/AdsPlayLimitManagerLocalStorage.h"

#include "engine/prefs/PlayerPrefs.h"

int32_t AdsPlayLimitManagerLocalStorage::lastDayRewardedCount() const {
  return engine::PlayerPrefs::GetInt(LastDayRewardedCountKey, 0);
}

void AdsPlayLimitManagerLocalStorage::lastDayRewardedCount(int32_t count) {
  engine::PlayerPrefs::SetInt(LastDayRewardedCountKey, count);
}

int64_t AdsPlayLimitManagerLocalStorage::lastDayRewardedTimestamp() const {
  return static_cast<uint32_t>(engine::PlayerPrefs::GetInt(LastRewardedTimestampKey, 0));
}

void AdsPlayLimitManagerLocalStorage::lastDayRewardedTimestamp(int64_t unixSeconds) {
  // For example 3000000000 is stored as -1294967296, and the getter's unsigned cast turns it back
  // into 3000000000.
  engine::PlayerPrefs::SetInt(LastRewardedTimestampKey, static_cast<int32_t>(static_cast<uint32_t>(unixSeconds)));
}
