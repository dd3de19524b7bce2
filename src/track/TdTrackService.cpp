/*
 * Writes each event id to the log before handing it on, so the line is there even if the analytics
 * call throws.
 */
#include "track/TdTrackService.h"

#include "engine/log/Log.h"
#include "track/AnalyticsSdk.h"
#include "zub/InjectionBinder.h"

namespace commons {

void TdTrackService::Inject(zub::Injector& in) { analyticsSdk = in.TryGet<AnalyticsSdk>(); }

void TdTrackService::TrackEventImpl(const std::string& eventId) {
  engine::Log::Info(logTag() + " TrackEvent eventId:" + eventId);
  if (analyticsSdk) analyticsSdk->TrackEvent(eventId);
}

}  // namespace commons
