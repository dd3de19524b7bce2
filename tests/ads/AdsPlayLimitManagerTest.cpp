/*
 * Checks the daily cap on rewarded plays, which rests on a stored count and the time of the last
 * play. AddPlayCount() raises the count and stamps the time; Test() goes by the local date of that
 * stamp, leaves a zero count when the date has changed, and refuses once the count has reached the
 * cap. The fake clock sets both the instant and the zone, and the storage is the shared
 * PlayerPrefs.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "ads/AdsPlayLimitManager.h"
#include "ads/AdsTestSupport.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

using namespace std::chrono;
using Storage = AdsPlayLimitManagerLocalStorage;

class AdsPlayLimitManagerTest : public ::testing::Test {
 protected:
  // The store is shared state, so it is reset before and after to keep counts out of other tests.
  void SetUp() override { engine::PlayerPrefs::SetStore(nullptr); }
  void TearDown() override { engine::PlayerPrefs::SetStore(nullptr); }

  void Play(int times) {
    for (int i = 0; i < times; ++i) manager.AddPlayCount();
  }

  std::shared_ptr<FakeLocalClock> clock = std::make_shared<FakeLocalClock>();
  AdsPlayLimitManager manager{clock};
};

TEST_F(AdsPlayLimitManagerTest, FirstUseAllowsAndStoresZeroWithTheCurrentTime) {
  ASSERT_FALSE(engine::PlayerPrefs::HasKey(Storage::LastRewardedTimestampKey));

  EXPECT_TRUE(manager.Test());

  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(Storage::LastDayRewardedCountKey, -1), 0);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(Storage::LastRewardedTimestampKey), clock->unixSeconds);
}

TEST_F(AdsPlayLimitManagerTest, TheCapRefusesFromTheHundredAndTwentiethPlayOfADay) {
  EXPECT_EQ(manager.numOfMaxDailyPlay, 120);
  Play(119);
  EXPECT_TRUE(manager.Test());
  clock->unixSeconds += 60;
  Play(1);
  EXPECT_FALSE(manager.Test());
  EXPECT_EQ(manager.storage().lastDayRewardedCount(), 120);
  EXPECT_EQ(manager.storage().lastDayRewardedTimestamp(), clock->unixSeconds);
}

TEST_F(AdsPlayLimitManagerTest, TheNextLocalCalendarDayStartsFromZero) {
  manager.numOfMaxDailyPlay = 2;
  clock->offsetHours = 8;
  // With the zone at +8, 23:59 is 15:59 UTC and the later 00:01 is 16:01 UTC on the same UTC date,
  // so a comparison in UTC would miss the change of day.
  clock->SetLocal(2024y / March / 10d, 23, 59);
  Play(2);
  EXPECT_FALSE(manager.Test());

  // Two minutes later, but on another date: not a 24-hour period.
  clock->SetLocal(2024y / March / 11d, 0, 1);
  EXPECT_TRUE(manager.Test());
  EXPECT_EQ(manager.storage().lastDayRewardedCount(), 0);
  Play(1);
  EXPECT_EQ(manager.storage().lastDayRewardedCount(), 1);
}

TEST_F(AdsPlayLimitManagerTest, TheTimeZoneDecidesWhereTheDayEnds) {
  // Plays at 18:00 UTC, asked again at 20:00 UTC: the same day in London, but the next one
  // five hours east, and a day's plays still stand five hours west.
  struct Case {
    int offsetHours;
    bool reset;
  };
  // Local times of the two instants: 18:00 and 20:00 at 0, 23:00 and 01:00 at +5, 13:00 and 15:00
  // at -5.
  for (const Case& c : {Case{0, false}, Case{5, true}, Case{-5, false}}) {
    engine::PlayerPrefs::SetStore(nullptr);
    manager.numOfMaxDailyPlay = 1;
    clock->offsetHours = c.offsetHours;
    clock->unixSeconds = sys_seconds(sys_days(2024y / March / 10d) + 18h).time_since_epoch().count();
    Play(1);

    clock->unixSeconds += 2 * 3600;
    EXPECT_EQ(manager.Test(), c.reset) << "offset " << c.offsetHours;
    EXPECT_EQ(manager.storage().lastDayRewardedCount(), c.reset ? 0 : 1) << "offset " << c.offsetHours;
  }
}

TEST_F(AdsPlayLimitManagerTest, TimestampsAfter2038StillReadAsToday) {
  manager.numOfMaxDailyPlay = 1;
  // This is 2222164800, above the 32-bit signed maximum of 2147483647; a truncated stamp would
  // read as another day and let the play through.
  clock->unixSeconds = sys_seconds(sys_days(2040y / June / 1d) + 12h).time_since_epoch().count();
  Play(1);
  EXPECT_EQ(manager.storage().lastDayRewardedTimestamp(), clock->unixSeconds);
  EXPECT_FALSE(manager.Test());
}

TEST_F(AdsPlayLimitManagerTest, InstancesShareTheStoredCount) {
  Play(3);
  AdsPlayLimitManager other{clock};
  other.AddPlayCount();
  EXPECT_EQ(manager.storage().lastDayRewardedCount(), 4);
}

TEST_F(AdsPlayLimitManagerTest, FromTimestampReadsUtcSecondsInLocalTime) {
  clock->offsetHours = -5;
  // 03:30 UTC less five hours is 22:30 on the day before, which also changes the month and the
  // year.
  const int64_t instant = sys_seconds(sys_days(2024y / January / 1d) + 3h + 30min).time_since_epoch().count();
  const LocalDateTime local = manager.FromTimestamp(instant);
  EXPECT_EQ(local.year, 2023);
  EXPECT_EQ(local.month, 12u);
  EXPECT_EQ(local.day, 31u);
  EXPECT_EQ(local.hour, 22);
  EXPECT_EQ(local.minute, 30);
  EXPECT_FALSE(manager.IsToday(manager.FromTimestamp(0)));
}

}  // namespace
