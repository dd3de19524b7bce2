#pragma once
// Track events to the attribution service. Each event id needs a token for the running
// platform (the desktop looks tokens up as Android does); an id without one logs an error
// and is not sent. Each id is reported once per installation.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "track/AdjustTrackEventDef.h"
#include "track/BaseTraceService.h"

class AttributionSdk;

namespace zub {
class Injector;
}  // namespace zub

namespace commons {

class AdjustTrackService final : public BaseTraceService, public IAdjustTrackEventDefRegistry {
 public:
  static constexpr const char* kKeySpace = "Commons.AdjustTrackService";

  AdjustTrackService();

  // The attribution service is optional: without one, tokens are looked up and nothing is sent.
  void Inject(zub::Injector& in);

  void AddEventDef(const std::string& eventId, const std::string& eventToken) override;
  void AddEventDef(const std::string& eventId, engine::RuntimePlatform osPlatform,
                   const std::string& eventToken) override;
  void AddEventDefAndroidIos(const std::string& eventId, const std::string& eventTokenAndroid,
                             const std::string& eventTokenIos) override;

  // The platform's own record first, then one for every platform; an empty token counts as
  // none.
  std::optional<std::string> GetEventToken(const std::string& eventId) const;
  // The platform whose tokens apply here.
  static engine::RuntimePlatform TokenPlatform();

  std::vector<AdjustTrackEventDef> eventDefs;
  std::shared_ptr<AttributionSdk> attributionSdk;

 protected:
  void TrackEventImpl(const std::string& eventId) override;
};

}  // namespace commons
