#pragma once
// The once-per-installation marks of a track service in the preference store: the mark of
// event E lives under trackedEventPrefix + E, a value above 0 meaning "already reported".

#include <string>
#include <utility>

namespace commons {

class BaseTraceServiceLocalStorage {
 public:
  // keySpace: the service's full type name, as the marks have always been stored
  // ("Commons.AdjustTrackService").
  explicit BaseTraceServiceLocalStorage(std::string space)
      : keySpace(std::move(space)), trackedEventPrefix(keySpace + "_TrackedEvent_") {}

  bool HasEventTracked(const std::string& eventId) const;
  // true writes 1, false deletes the mark.
  void SetEventTracked(const std::string& eventId, bool state);

  const std::string keySpace;
  const std::string trackedEventPrefix;
};

}  // namespace commons
