/*
 * Turns each analytics call into a journal record under one sdk name, with the arguments as JSON
 * fields. The journal pointer may be null, in which case nothing is recorded.
 */
#include "track/DesktopAnalyticsSdk.h"

#include <nlohmann/json.hpp>

#include "track/AnalyticsJournal.h"

namespace {
constexpr const char* kSdk = "analytics";
}

void DesktopAnalyticsSdk::SetExceptionReportEnabled(bool enabled) {
  if (_journal) _journal->Record(kSdk, "exceptionReport", {{"enabled", enabled}});
}

void DesktopAnalyticsSdk::StartTracking(const std::string& appKey, const std::string& channelId) {
  // Set before the journal check, so tracking() is right even without a journal.
  _tracking = true;
  // Records only whether a key was given, as a boolean, so the key itself stays out of the
  // journal.
  if (_journal) _journal->Record(kSdk, "start", {{"channel", channelId}, {"appKeySet", !appKey.empty()}});
}

void DesktopAnalyticsSdk::StopTracking() {
  _tracking = false;
  if (_journal) _journal->Record(kSdk, "stop");
}

void DesktopAnalyticsSdk::Login(const std::string& accountId, AnalyticsAccountType accountType,
                                const std::string& accountName) {
  if (!_journal) return;
  _journal->Record(
      kSdk, "login",
      {{"accountId", accountId}, {"accountType", AccountTypeName(accountType)}, {"accountName", accountName}});
}

void DesktopAnalyticsSdk::TrackEvent(const std::string& eventId) {
  if (_journal) _journal->Record(kSdk, "track", {{"event", eventId}});
}

void DesktopAnalyticsSdk::TrackEvent(const std::string& eventId, const std::string& label,
                                     const Parameters& parameters) {
  // The parameter map becomes a nested object, so its keys cannot clash with "event" or "label".
  if (_journal) _journal->Record(kSdk, "track", {{"event", eventId}, {"label", label}, {"parameters", parameters}});
}
