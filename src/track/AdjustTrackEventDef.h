#pragma once
// One attribution token of a track event: for one platform, or for every platform.

#include <string>

#include "engine/platform/Device.h"

namespace commons {

struct AdjustTrackEventDef {
  std::string eventId;
  engine::RuntimePlatform osPlatform = engine::RuntimePlatform::Android;
  // A credential of the deployment: it goes to the attribution service and nowhere else.
  std::string eventToken;
  bool anyOs = false;
};

class IAdjustTrackEventDefRegistry {
 public:
  virtual ~IAdjustTrackEventDefRegistry() = default;

  // For every platform.
  virtual void AddEventDef(const std::string& eventId, const std::string& eventToken) = 0;
  virtual void AddEventDef(const std::string& eventId, engine::RuntimePlatform osPlatform,
                           const std::string& eventToken) = 0;
  // The Android record, then the iPhone record.
  virtual void AddEventDefAndroidIos(const std::string& eventId, const std::string& eventTokenAndroid,
                                     const std::string& eventTokenIos) = 0;
};

}  // namespace commons
