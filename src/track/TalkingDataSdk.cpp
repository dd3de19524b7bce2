/*
 * Init marks the wrapper as started only when it holds a service, and Destroy stops only what was
 * started. TrackEventKeyValue doesn't look at that flag, so callers ask started() first, as
 * SdkManager::ReportAdEvent does.
 */
#include "track/TalkingDataSdk.h"

#include "engine/log/Log.h"
#include "track/AnalyticsSdk.h"

void TalkingDataSdk::Init(const std::string& appKey, const std::string& channelId) {
  engine::Log::Info("[TalkingDataSdk] Init channelId:" + channelId + (appKey.empty() ? " (no app key)" : ""));
  if (!_sdk) return;
  _sdk->SetExceptionReportEnabled(true);
  _sdk->StartTracking(appKey, channelId);
  _started = true;
}

void TalkingDataSdk::TrackEventKeyValue(const std::string& actionId, const std::string& eventLabel,
                                        const std::string& key, const std::string& value) {
  if (_sdk) _sdk->TrackEvent(actionId, eventLabel, {{key, value}});
}

void TalkingDataSdk::Destroy() {
  if (_sdk && _started) _sdk->StopTracking();
  _started = false;
  engine::Log::Info("[TalkingDataSdk] onDestroy");
}
