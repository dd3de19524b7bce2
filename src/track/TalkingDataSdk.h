#pragma once
// The small wrapper through which the SDK manager drives the analytics service: start with
// the app key and channel (the key never reaches a log), events with one key-value
// parameter, stop.

#include <memory>
#include <string>
#include <utility>

class AnalyticsSdk;

class TalkingDataSdk {
 public:
  explicit TalkingDataSdk(std::shared_ptr<AnalyticsSdk> sdk) : _sdk(std::move(sdk)) {}

  void Init(const std::string& appKey, const std::string& channelId);
  void TrackEventKeyValue(const std::string& actionId, const std::string& eventLabel, const std::string& key,
                          const std::string& value);
  void Destroy();

  bool started() const { return _started; }

 private:
  std::shared_ptr<AnalyticsSdk> _sdk;
  bool _started = false;
};
