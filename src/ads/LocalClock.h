#pragma once
// The wall clock and the device's time zone, behind one interface so that day boundaries
// can be tested. Unix time is UTC; local dates follow the zone's offset at that instant.

#include <chrono>
#include <cstdint>
#include <memory>

struct LocalDateTime {
  int year = 1970;
  unsigned month = 1;
  unsigned day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;

  bool IsSameDay(const LocalDateTime& other) const {
    return year == other.year && month == other.month && day == other.day;
  }
};

class LocalClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  virtual ~LocalClock() = default;

  virtual TimePoint Now() const = 0;
  // East of UTC, daylight saving included, as the device's zone has it at `instant`.
  virtual std::chrono::seconds UtcOffset(TimePoint instant) const = 0;

  // Whole seconds since 1970-01-01 00:00:00 UTC, truncated.
  int64_t UnixSeconds() const;
  // The same rounded to the nearest second and narrowed to 32 bits, as ad records keep it.
  int32_t UnixSeconds32() const;
  LocalDateTime ToLocal(int64_t unixSeconds) const;
  LocalDateTime LocalNow() const { return ToLocal(UnixSeconds()); }

  // The device's clock and zone.
  static std::shared_ptr<const LocalClock> System();
};
