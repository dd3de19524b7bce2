/*
 * Each class implements one service interface by appending a line of text to a public vector for
 * its calls, so a test compares plain strings in call order. Nothing is passed on to a real
 * service, and no method here empties a vector, so entries pile up over the object's life.
 */
#pragma once
// Recording stand-ins for the outside services, and a capture of the log feed.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ads/AttributionSdk.h"
#include "engine/log/Log.h"
#include "support/LogRecorder.h"
#include "track/AnalyticsSdk.h"
#include "track/ITrackService.h"

class RecordingAttribution final : public AttributionSdk {
 public:
  void Start(const AttributionConfig& config) override { calls.push_back("start " + config.appToken); }
  void TrackEvent(const AttributionEvent& event) override { calls.push_back(event.eventId + " " + event.eventToken); }
  std::vector<std::string> calls;
};

class RecordingAnalytics final : public AnalyticsSdk {
 public:
  // The two texts are not symmetrical: true records "exceptions on", false just "off".
  void SetExceptionReportEnabled(bool enabled) override { calls.push_back(enabled ? "exceptions on" : "off"); }
  void StartTracking(const std::string& appKey, const std::string& channelId) override {
    calls.push_back("start " + appKey + " " + channelId);
  }
  void StopTracking() override { calls.push_back("stop"); }
  void Login(const std::string& accountId, AnalyticsAccountType type, const std::string& name) override {
    calls.push_back("login " + accountId + " " + AccountTypeName(type) + " " + name);
  }
  void TrackEvent(const std::string& eventId) override { calls.push_back(eventId); }
  // Shares the record with the one-argument overload. Id "a", label "b" and one parameter k with
  // value v give "a b {k: v}"; further parameters follow in the container's own order.
  void TrackEvent(const std::string& eventId, const std::string& label, const Parameters& parameters) override {
    std::string text = eventId + " " + label;
    for (const auto& [key, value] : parameters) text += " {" + key + ": " + value + "}";
    calls.push_back(text);
  }
  std::vector<std::string> calls;
};

class RecordingTrackService final : public commons::ITrackService {
 public:
  void TrackEvent(const std::string& eventId) override { ids.push_back(eventId); }
  std::vector<std::string> ids;
};
