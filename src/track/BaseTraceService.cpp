/*
 * Checks the stored mark before calling the subclass's TrackEventImpl and sets it afterwards, so
 * an exception there leaves the id unmarked.
 */
#include "track/BaseTraceService.h"

#include "engine/log/Log.h"

namespace commons {

void BaseTraceService::TrackEvent(const std::string& eventId) {
  if (skipRepeatEventId && _localStorage.HasEventTracked(eventId)) {
    engine::Log::Info(logTag() + " eventId has already tracked.");
    return;
  }
  TrackEventImpl(eventId);
  if (skipRepeatEventId) _localStorage.SetEventTracked(eventId, true);
}

}  // namespace commons
