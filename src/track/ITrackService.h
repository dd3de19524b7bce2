#pragma once
// Where named track events go (analytics and attribution).

#include <string>

namespace commons {

class ITrackService {
 public:
  virtual ~ITrackService() = default;
  virtual void TrackEvent(const std::string& eventId) = 0;
};

}  // namespace commons
