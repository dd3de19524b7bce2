#pragma once
// Base of the track services. With skipRepeatEventId an event id is reported once per
// installation: later ones only log "<tag> eventId has already tracked.". The mark is set
// even when the report itself found nothing to send.

#include <string>
#include <utility>

#include "track/BaseTraceServiceLocalStorage.h"
#include "track/ITrackService.h"
#include "util/LogTagSupport.h"

namespace commons {

class BaseTraceService : public ITrackService, public zub::LogTagSupport {
 public:
  void TrackEvent(const std::string& eventId) final;

  bool skipRepeatEventId = false;
  BaseTraceServiceLocalStorage& localStorage() { return _localStorage; }

 protected:
  explicit BaseTraceService(std::string keySpace) : _localStorage(std::move(keySpace)) {}

  virtual void TrackEventImpl(const std::string& eventId) = 0;

 private:
  BaseTraceServiceLocalStorage _localStorage;
};

}  // namespace commons
