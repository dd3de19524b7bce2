/*
 * Records attribution starts and tracked events in the journal when there is one; the started flag
 * is set either way.
 */
#include "track/DesktopAttributionSdk.h"

#include <nlohmann/json.hpp>

#include "track/AnalyticsJournal.h"

namespace {
constexpr const char* kAttributionSdk = "attribution";
}

void DesktopAttributionSdk::Start(const AttributionConfig& config) {
  _started = true;
  if (!_journal) return;
  // The app token is reduced to a boolean here; the token text must not be added to these fields.
  _journal->Record(kAttributionSdk, "start",
                   {{"environment", EnvironmentName(config.environment)},
                    {"logLevel", LogLevelName(config.logLevel)},
                    {"appTokenSet", !config.appToken.empty()}});
}

void DesktopAttributionSdk::TrackEvent(const AttributionEvent& event) {
  if (_journal) _journal->Record(kAttributionSdk, "track", {{"event", event.eventId}});
}
