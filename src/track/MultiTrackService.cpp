/*
 * Passes each event id to the listed services in order, skipping null entries; without a list it
 * does nothing.
 */
#include "track/MultiTrackService.h"

namespace commons {

void MultiTrackService::TrackEvent(const std::string& eventId) {
  if (!services) return;
  for (const auto& service : *services) {
    if (service) service->TrackEvent(eventId);
  }
}

}  // namespace commons
