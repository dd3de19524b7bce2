/*
 * Keeps two integers in the player preferences, each under its own key. Getter and setter share a
 * name and differ only by the argument; values are stored unchecked.
 */
#include "track/AppleSdkLocalStorage.h"

#include "engine/prefs/PlayerPrefs.h"

int32_t AppleSdkLocalStorage::rewardedAdsNum() const { return engine::PlayerPrefs::GetInt(kRewardedAdsNumKey, 0); }

void AppleSdkLocalStorage::rewardedAdsNum(int32_t value) { engine::PlayerPrefs::SetInt(kRewardedAdsNumKey, value); }

int32_t AppleSdkLocalStorage::openAppStoreLinkState() const {
  return engine::PlayerPrefs::GetInt(kOpenAppStoreLinkStateKey, 0);
}

void AppleSdkLocalStorage::openAppStoreLinkState(int32_t value) {
  engine::PlayerPrefs::SetInt(kOpenAppStoreLinkStateKey, value);
}
