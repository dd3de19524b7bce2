/*
 * Keeps a list of event tokens and reports tracked events to the attribution service. The
 * AddEventDef calls append records; TrackEventImpl looks up the token for the current platform and
 * sends it with the event id. A missing token or service ends in a log line and nothing is sent.
 */
#include "track/AdjustTrackService.h"

#include "ads/AttributionSdk.h"
#include "engine/log/Log.h"
#include "zub/InjectionBinder.h"

namespace commons {

AdjustTrackService::AdjustTrackService() : BaseTraceService(kKeySpace) { skipRepeatEventId = true; }

void AdjustTrackService::Inject(zub::Injector& in) { attributionSdk = in.TryGet<AttributionSdk>(); }

void AdjustTrackService::AddEventDef(const std::string& eventId, const std::string& eventToken) {
  // The platform is only a filler here: the lookup does not read it when anyOs is set.
  eventDefs.push_back({eventId, engine::RuntimePlatform::Android, eventToken, true});
}

void AdjustTrackService::AddEventDef(const std::string& eventId, engine::RuntimePlatform osPlatform,
                                     const std::string& eventToken) {
  eventDefs.push_back({eventId, osPlatform, eventToken, false});
}

void AdjustTrackService::AddEventDefAndroidIos(const std::string& eventId, const std::string& eventTokenAndroid,
                                               const std::string& eventTokenIos) {
  AddEventDef(eventId, engine::RuntimePlatform::Android, eventTokenAndroid);
  AddEventDef(eventId, engine::RuntimePlatform::IPhone, eventTokenIos);
}

engine::RuntimePlatform AdjustTrackService::TokenPlatform() {
  const engine::RuntimePlatform platform = engine::Device::GetPlatform();
  // Desktop runs use the Android tokens, so records need no desktop entry.
  return platform == engine::RuntimePlatform::Desktop ? engine::RuntimePlatform::Android : platform;
}

std::optional<std::string> AdjustTrackService::GetEventToken(const std::string& eventId) const {
  const engine::RuntimePlatform platform = TokenPlatform();
  const AdjustTrackEventDef* found = nullptr;
  // A record for this exact platform beats one for every platform, whatever order they were added
  // in. Within each kind the first match wins, so a later duplicate has no effect.
  for (const auto& def : eventDefs) {
    if (!def.anyOs && def.osPlatform == platform && def.eventId == eventId) {
      found = &def;
      break;
    }
  }
  if (!found) {
    for (const auto& def : eventDefs) {
      if (def.anyOs && def.eventId == eventId) {
        found = &def;
        break;
      }
    }
  }
  // Emptiness is tested after the choice: an empty platform record gives none even if a filled
  // record for every platform exists.
  if (!found || found->eventToken.empty()) return std::nullopt;
  return found->eventToken;
}

void AdjustTrackService::TrackEventImpl(const std::string& eventId) {
  const std::optional<std::string> token = GetEventToken(eventId);
  engine::Log::Info(logTag() + " TrackEvent eventId:" + eventId);
  // Checked before the service, so a missing definition is logged as an error even when no service
  // is bound.
  if (!token) {
    engine::Log::Error(logTag() + " eventToken not found eventId:" + eventId);
    return;
  }
  if (!attributionSdk) {
    engine::Log::Warning(logTag() + " no attribution service; not sent eventId:" + eventId);
    return;
  }
  attributionSdk->TrackEvent(AttributionEvent(*token, eventId));
}

}  // namespace commons
