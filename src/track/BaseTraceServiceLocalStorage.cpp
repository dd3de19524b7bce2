/*
 * Reads and writes the marks as integers in the player preferences. For key space
 * "Commons.AdjustTrackService" the event "revive" uses
 * "Commons.AdjustTrackService_TrackedEvent_revive"; an absent key reads 0, meaning not tracked.
 */
#include "track/BaseTraceServiceLocalStorage.h"

#include "engine/prefs/PlayerPrefs.h"

namespace commons {

bool BaseTraceServiceLocalStorage::HasEventTracked(const std::string& eventId) const {
  return engine::PlayerPrefs::GetInt(trackedEventPrefix + eventId, 0) > 0;
}

void BaseTraceServiceLocalStorage::SetEventTracked(const std::string& eventId, bool state) {
  if (state) {
    engine::PlayerPrefs::SetInt(trackedEventPrefix + eventId, 1);
  } else {
    engine::PlayerPrefs::DeleteKey(trackedEventPrefix + eventId);
  }
}

}  // namespace commons
