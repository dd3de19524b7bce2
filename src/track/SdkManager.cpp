/*
 * Turns logins and ad events into analytics calls and keeps the first start time in the player
 * prefs. Inject has to run before Initialize, which reads the configuration and builds the wrapper
 * only when an analytics service is bound. Logins go straight to the service, ad events through
 * the wrapper once it has started.
 */
#include "track/SdkManager.h"

#include <fmt/format.h>

#include <cstdio>

#include "ads/AdsEvent.h"
#include "engine/log/Log.h"
#include "engine/platform/Device.h"
#include "engine/prefs/PlayerPrefs.h"
#include "env/IEnvironment.h"
#include "track/AnalyticsSdk.h"
#include "track/TalkingDataSdk.h"
#include "util/EnumUtils.h"
#include "zub/InjectionBinder.h"

// Constructor and destructor are defined here because the header only forward-declares
// TalkingDataSdk, and unique_ptr needs the full type to delete it.
SdkManager::SdkManager() = default;

SdkManager::~SdkManager() { Destroy(); }

void SdkManager::Inject(zub::Injector& in) {
  environment = in.Get<IEnvironment>();
  analyticsSdk = in.TryGet<AnalyticsSdk>();
}

std::string SdkManager::FormatDateTime(const LocalDateTime& t) {
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

std::optional<LocalDateTime> SdkManager::ParseDateTime(const std::string& text) {
  LocalDateTime t;
  char tail = 0;
  // The trailing %c catches leftover text: "2024-06-07 21:30:05" fills six fields and passes, the
  // same text with an "x" behind it fills seven, and a bare date only three.
  if (std::sscanf(text.c_str(), "%d-%u-%u %d:%d:%d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second,
                  &tail) != 6) {
    return std::nullopt;
  }
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour < 0 || t.hour > 23 || t.minute < 0 ||
      t.minute > 59 || t.second < 0 || t.second > 60) {
    return std::nullopt;
  }
  return t;
}

void SdkManager::Initialize() {
  // A missing environment or property gives an empty string, so the calls below need no checks of
  // their own.
  auto setting = [this](const char* key) {
    return environment ? environment->GetProperty(std::string(key)).value_or(std::string()) : std::string();
  };
  appleStoreAppId = setting(kAppleStoreAppIdKey);

  if (engine::PlayerPrefs::HasKey(kFirstActiveTimeKey)) {
    const std::string stored = engine::PlayerPrefs::GetString(kFirstActiveTimeKey);
    avatar_first_active_time = ParseDateTime(stored);
    // Kept as it is: the first start happened once, whatever became of its text.
    if (!avatar_first_active_time) engine::Log::Warning("[Sdk] unreadable first active time \"" + stored + "\"");
  } else {
    // Written only while the key is absent, so later starts read this value back instead of
    // replacing it.
    avatar_first_active_time = clock->LocalNow();
    engine::PlayerPrefs::SetString(kFirstActiveTimeKey, FormatDateTime(*avatar_first_active_time));
  }

  // Leaves talkingDataSdk null, which ReportAdEvent and Destroy both test for.
  if (!analyticsSdk) return;
  talkingDataSdk = std::make_unique<TalkingDataSdk>(analyticsSdk);
  talkingDataSdk->Init(setting(kTalkingDataAppKeyKey), setting(kTalkingDataChannelKey));
}

void SdkManager::Destroy() {
  // Destroy may be called explicitly and then again by the destructor; the flag turns the second
  // call into a no-op.
  if (_destroyed) return;
  _destroyed = true;
  if (talkingDataSdk) talkingDataSdk->Destroy();
}

void SdkManager::ReportLogin() {
  if (analyticsSdk)
    analyticsSdk->Login(engine::Device::DeviceUniqueIdentifier(), AnalyticsAccountType::Anonymous, "user");
  engine::Log::Info("[Sdk] ReportLogin");
}

std::string SdkManager::ToAdType(const AdsEvent& event) {
  if (event.IsBannerAd()) return "BANNER";
  if (event.IsRewardedVideo()) return "REWARD";
  if (event.IsInterstitialAd()) return "INT";
  if (event.IsNativeAd()) return "NATIVE";
  return "REWARD";
}

// A rewarded video that is Shown for a source named Restart goes out as event
// "ADEVENT_REWARD_SHOW" with label "Restart_SHOW" and parameter adEVENT=Shown. Without a source
// the label is just "_SHOW".
void SdkManager::ReportAdEvent(const AdsEvent& event) {
  const std::string type = ToAdType(event);
  engine::Log::Info("[Sdk] ReportAdEvent：" + type);
  std::string name, suffix;
  switch (event.ActionType) {
    case AdsActionType::Load:
      name = "Load";
      suffix = "_Load";
      break;
    case AdsActionType::Shown:
      name = "Shown";
      suffix = "_SHOW";
      break;
    case AdsActionType::Rewarded:
      name = "Rewarded";
      suffix = "_Rewarded";
      break;
    // Clicks are logged in full but not sent; Loaded and Closed leave no more than the type line
    // above.
    case AdsActionType::Clicked:
      engine::Log::Info(fmt::format("[Sdk] ReportAd {0}", event.ToString()));
      return;
    case AdsActionType::Loaded:
    case AdsActionType::Closed:
      return;
  }
  if (talkingDataSdk && talkingDataSdk->started()) {
    const std::string source = event.EventSource ? zub::EnumUtils::GetName(*event.EventSource) : std::string();
    talkingDataSdk->TrackEventKeyValue("ADEVENT_" + type + suffix, source + suffix, "adEVENT", name);
  }
  engine::Log::Info(fmt::format("[Sdk] ReportAd {0}", event.ToString()));
}

void SdkManager::OpenAppleStoreLink() { engine::Log::Info("[Sdk] OpenAppleStoreLink."); }
