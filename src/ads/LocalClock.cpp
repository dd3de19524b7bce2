/*
 * Reads the system clock and the device's zone, and turns Unix seconds into a local date by adding
 * the zone's offset first and then splitting the sum as plain calendar time.
 */
#include "ads/LocalClock.h"

#include <ctime>

namespace {

class SystemLocalClock final : public LocalClock {
 public:
  TimePoint Now() const override { return std::chrono::system_clock::now(); }

  std::chrono::seconds UtcOffset(TimePoint instant) const override {
    const std::time_t time = std::chrono::system_clock::to_time_t(instant);
    std::tm local{};
    // If the conversion fails, local time falls back to UTC.
    if (!localtime_r(&time, &local)) return std::chrono::seconds(0);
    return std::chrono::seconds(local.tm_gmtoff);
  }
};

}  // namespace

int64_t LocalClock::UnixSeconds() const {
  return std::chrono::duration_cast<std::chrono::seconds>(Now().time_since_epoch()).count();
}

int32_t LocalClock::UnixSeconds32() const {
  // At 10.6 s this gives 11 where UnixSeconds gives 10, so the two can differ by one.
  const auto seconds = std::chrono::round<std::chrono::seconds>(Now().time_since_epoch());
  return static_cast<int32_t>(seconds.count());
}

LocalDateTime LocalClock::ToLocal(int64_t unixSeconds) const {
  using namespace std::chrono;
  const sys_seconds instant{seconds(unixSeconds)};
  const auto local = instant + UtcOffset(time_point_cast<system_clock::duration>(instant));
  // floor rounds down before 1970 too: with offset 0, -1 becomes 23:59:59 on 31 December 1969.
  const auto day = floor<days>(local);
  const year_month_day date{day};
  const hh_mm_ss time{local - day};
  return LocalDateTime{static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()),
                       static_cast<unsigned>(date.day()),
                       static_cast<int>(time.hours().count()),
                       static_cast<int>(time.minutes().count()),
                       static_cast<int>(time.seconds().count())};
}

std::shared_ptr<const LocalClock> LocalClock::System() {
  static const auto clock = std::make_shared<const SystemLocalClock>();
  return clock;
}
