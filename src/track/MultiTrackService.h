#pragma once
// Hands every track event to each of its member services in list order. Without a list it
// does nothing; an error of one member stops the round and reaches the caller.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "track/ITrackService.h"

namespace commons {

class MultiTrackService final : public ITrackService {
 public:
  void TrackEvent(const std::string& eventId) override;

  std::optional<std::vector<std::shared_ptr<ITrackService>>> services;
};

}  // namespace commons
