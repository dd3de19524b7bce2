#pragma once
// Track events to the analytics service, every occurrence under the event id itself.

#include <memory>
#include <string>

#include "track/BaseTraceService.h"

class AnalyticsSdk;

namespace zub {
class Injector;
}  // namespace zub

namespace commons {

class TdTrackService final : public BaseTraceService {
 public:
  static constexpr const char* kKeySpace = "Commons.TdTrackService";

  TdTrackService() : BaseTraceService(kKeySpace) {}

  // Without an analytics service the events are only logged.
  void Inject(zub::Injector& in);

  std::shared_ptr<AnalyticsSdk> analyticsSdk;

 protected:
  void TrackEventImpl(const std::string& eventId) override;
};

}  // namespace commons
