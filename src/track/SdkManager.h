#pragma once
// The analytics connection: started once with the app key and channel of the
// configuration, the player's login when the start screen opens, every ad event as an
// "ADEVENT_<type><suffix>" report, and the time of the app's first start, kept once.
// Where an analytics service is bound (the phones' SDK, the desktop's stand-in) it starts
// as on a phone; elsewhere ad reports only log. Keys never reach a log line.
//
// Destroy() runs when the application context lets the manager go.

#include <memory>
#include <optional>
#include <string>

#include "ads/LocalClock.h"

class AdsEvent;
class AnalyticsSdk;
class IEnvironment;
class TalkingDataSdk;

namespace zub {
class Injector;
}  // namespace zub

class SdkManager {
 public:
  static constexpr const char* kAppleStoreAppIdKey = "apple-store.app-id";
  static constexpr const char* kTalkingDataAppKeyKey = "social.talking-data.app-key";
  static constexpr const char* kTalkingDataChannelKey = "social.talking-data.channel-id";
  static constexpr const char* kFirstActiveTimeKey = "SDKManager_avatar_first_active_time";

  SdkManager();
  ~SdkManager();

  void Inject(zub::Injector& in);
  void PostConstruct() { Initialize(); }
  void Initialize();
  void Destroy();

  void ReportLogin();
  void ReportAdEvent(const AdsEvent& event);
  // "BANNER", "REWARD", "INT", "NATIVE"; "REWARD" for anything else.
  static std::string ToAdType(const AdsEvent& event);
  void OpenAppleStoreLink();

  // "2024-06-07 21:30:05", local time: the text form of first-active times.
  static std::string FormatDateTime(const LocalDateTime& dateTime);
  static std::optional<LocalDateTime> ParseDateTime(const std::string& text);

  std::shared_ptr<IEnvironment> environment;
  std::shared_ptr<AnalyticsSdk> analyticsSdk;
  std::unique_ptr<TalkingDataSdk> talkingDataSdk;
  std::string appleStoreAppId;
  std::optional<LocalDateTime> avatar_first_active_time;
  std::shared_ptr<const LocalClock> clock = LocalClock::System();

 private:
  bool _destroyed = false;
};
