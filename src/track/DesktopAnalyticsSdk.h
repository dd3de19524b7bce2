#pragma once
// The analytics service of the desktop build: every call becomes one line of the analytics
// journal ("sdk": "analytics"). The app key never does; the start records the channel only.

#include <memory>
#include <string>
#include <utility>

#include "track/AnalyticsSdk.h"

class AnalyticsJournal;

class DesktopAnalyticsSdk final : public AnalyticsSdk {
 public:
  explicit DesktopAnalyticsSdk(std::shared_ptr<AnalyticsJournal> journal) : _journal(std::move(journal)) {}

  void SetExceptionReportEnabled(bool enabled) override;
  void StartTracking(const std::string& appKey, const std::string& channelId) override;
  void StopTracking() override;
  void Login(const std::string& accountId, AnalyticsAccountType accountType, const std::string& accountName) override;
  void TrackEvent(const std::string& eventId) override;
  void TrackEvent(const std::string& eventId, const std::string& label, const Parameters& parameters) override;

  bool tracking() const { return _tracking; }

 private:
  std::shared_ptr<AnalyticsJournal> _journal;
  bool _tracking = false;
};
