#pragma once
// The analytics service (play sessions, logins and named events) as the game uses it:
// exactly these calls. A phone build plugs the vendor SDK in behind this interface; the
// desktop build records each call (DesktopAnalyticsSdk).
//
// The app key is a credential: an implementation sends it to the service and nowhere else.

#include <map>
#include <string>

enum class AnalyticsAccountType { Anonymous, Registered, Type1, Type2 };

class AnalyticsSdk {
 public:
  using Parameters = std::map<std::string, std::string>;

  virtual ~AnalyticsSdk() = default;

  virtual void SetExceptionReportEnabled(bool enabled) = 0;
  virtual void StartTracking(const std::string& appKey, const std::string& channelId) = 0;
  virtual void StopTracking() = 0;
  virtual void Login(const std::string& accountId, AnalyticsAccountType accountType,
                     const std::string& accountName) = 0;
  virtual void TrackEvent(const std::string& eventId) = 0;
  virtual void TrackEvent(const std::string& eventId, const std::string& label, const Parameters& parameters) = 0;

  static const char* AccountTypeName(AnalyticsAccountType type) {
    switch (type) {
      case AnalyticsAccountType::Anonymous:
        return "anonymous";
      case AnalyticsAccountType::Registered:
        return "registered";
      case AnalyticsAccountType::Type1:
        return "type1";
      case AnalyticsAccountType::Type2:
        return "type2";
    }
    return "anonymous";
  }
};
