#pragma once
// Fakes shared by the ads tests: a settable wall clock and time zone, the shared environment
// from a map, and a recorder of everything dispatched on a dispatcher.

#include <any>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/LocalClock.h"
#include "env/IEnvironment.h"
#include "support/MapEnvironment.h"
#include "zub/EventDispatcher.h"
#include "zub/EventKey.h"

class FakeLocalClock final : public LocalClock {
 public:
  TimePoint Now() const override { return TimePoint(std::chrono::seconds(unixSeconds)); }
  std::chrono::seconds UtcOffset(TimePoint /*instant*/) const override { return std::chrono::hours(offsetHours); }

  // Sets the clock to a local wall time in the current zone.
  void SetLocal(std::chrono::year_month_day date, int hour, int minute = 0) {
    const auto local = std::chrono::sys_days(date) + std::chrono::hours(hour) + std::chrono::minutes(minute);
    unixSeconds =
        std::chrono::duration_cast<std::chrono::seconds>((local - std::chrono::hours(offsetHours)).time_since_epoch())
            .count();
  }

  int64_t unixSeconds = 1'700'000'000;
  int offsetHours = 0;
};

struct DispatchRecord {
  zub::EventKey key;
  std::any data;
};

// Sees every dispatch, also of keys nobody listens to.
class DispatchRecorder {
 public:
  explicit DispatchRecorder(zub::EventDispatcher& dispatcher) {
    dispatcher.SetDispatchObserver([this](const zub::EventKey& key, const std::any& data) {
      records.push_back({key, data});
    });
  }

  std::vector<zub::EventKey> Keys() const {
    std::vector<zub::EventKey> keys;
    for (const auto& record : records) keys.push_back(record.key);
    return keys;
  }

  std::vector<DispatchRecord> records;
};
