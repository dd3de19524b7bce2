/*
 * Checks the journal of analytics calls from both ends: what is written to disk, and what the
 * summary makes of it when read back. Each test works in its own temp folder, and the log recorder
 * catches the one complaint that is expected. The writing tests go through the two desktop SDKs or
 * call the journal directly, with small limits that force the file to be split. The reading tests
 * feed the summary a fixed text or a folder that a journal has just filled.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "track/AnalyticsJournal.h"
#include "track/AnalyticsSummary.h"
#include "track/DesktopAnalyticsSdk.h"
#include "track/DesktopAttributionSdk.h"
#include "track/TrackTestSupport.h"

namespace {

// A file that is missing or can't be opened gives an empty list, not an error, so callers check
// the size before they index.
std::vector<std::string> Lines(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class AnalyticsJournalTest : public ::testing::Test {
 protected:
  std::filesystem::path Path() const { return folder.Path() / AnalyticsJournal::kFileName; }
  TempFolder folder;
  LogRecorder log{true};
};

TEST_F(AnalyticsJournalTest, EachCallIsOneFlushedLineAndNoKeyOrTokenIsEverWritten) {
  auto journal = std::make_shared<AnalyticsJournal>(Path());
  DesktopAttributionSdk attribution(journal);
  DesktopAnalyticsSdk analytics(journal);
  const auto before = std::chrono::system_clock::now();

  attribution.Start(AttributionConfig("appt0ken9", AttributionEnvironment::Production, AttributionLogLevel::Verbose));
  attribution.TrackEvent(AttributionEvent("evt0k1", "revive"));
  analytics.StartTracking("tdappk3y", "demo");
  analytics.Login("device-1", AnalyticsAccountType::Anonymous, "user");
  analytics.TrackEvent("ADEVENT_REWARD_SHOW", "Restart_SHOW", {{"adEVENT", "Shown"}});

  const auto lines = Lines(Path());  // read while the journal is still open
  ASSERT_EQ(lines.size(), 5u);
  const std::string all = lines[0] + lines[1] + lines[2] + lines[3] + lines[4];
  for (const char* secret : {"appt0ken9", "evt0k1", "tdappk3y"}) EXPECT_EQ(all.find(secret), std::string::npos);

  const auto start = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(start["sdk"], "attribution");
  EXPECT_EQ(start["call"], "start");
  EXPECT_EQ(start["environment"], "production");
  const int64_t t = start["t"].get<int64_t>();
  // The start time is cut to whole seconds before comparing, since the journal's `t` is in whole
  // seconds; a finer value could be later than a line written in the same second.
  EXPECT_GE(t, std::chrono::duration_cast<std::chrono::seconds>(before.time_since_epoch()).count());
  EXPECT_EQ(nlohmann::json::parse(lines[1])["event"], "revive");
  EXPECT_EQ(nlohmann::json::parse(lines[2])["channel"], "demo");
  EXPECT_EQ(nlohmann::json::parse(lines[3])["accountId"], "device-1");
  const auto ad = nlohmann::json::parse(lines[4]);
  EXPECT_EQ(ad["sdk"], "analytics");
  EXPECT_EQ(ad["label"], "Restart_SHOW");
  EXPECT_EQ(ad["parameters"]["adEVENT"], "Shown");
}

// Twelve records don't fit in 400 bytes, so the journal has to move the full file to the same name
// with `.1` added. `linesWritten` keeps counting across the move, which is why it ends at 12. The
// inner block closes the journal before the sizes are read.
TEST_F(AnalyticsJournalTest, PastItsLimitTheFileMovesAsideAndANewOneStarts) {
  {
    AnalyticsJournal journal(Path(), 400);
    for (int i = 0; i < 12; ++i) journal.Record("analytics", "track", {{"event", "mission_1_start"}});
    EXPECT_EQ(journal.linesWritten(), 12);
  }
  std::filesystem::path older = Path();
  older += ".1";
  ASSERT_TRUE(std::filesystem::exists(older));
  EXPECT_LE(std::filesystem::file_size(Path()), 400u);
  EXPECT_LE(std::filesystem::file_size(older), 400u);
  // Appending again continues the current file.
  const size_t kept = Lines(Path()).size();
  AnalyticsJournal(Path(), 400).Record("analytics", "stop");
  EXPECT_EQ(Lines(Path()).size(), kept + 1);
}

// On Linux `/dev/full` can be opened, but writes to it fail with "No space left on device", so the
// failure comes without filling a real disk. Three records fail and one message is logged.
// `WriteFailed` is asked of the class, not of this journal.
TEST_F(AnalyticsJournalTest, AFullDiskIsReportedOnceAndRemembered) {
  AnalyticsJournal journal(std::filesystem::path("/dev/full"));
  for (int i = 0; i < 3; ++i) journal.Record("analytics", "track", {{"event", "mission_1_start"}});
  EXPECT_EQ(journal.linesWritten(), 0);
  EXPECT_TRUE(AnalyticsJournal::WriteFailed());
  EXPECT_EQ(log.Count("[AnalyticsJournal] cannot write /dev/full: No space left on device; analytics are not "
                      "recorded from here on"),
            1);
}

TEST_F(AnalyticsJournalTest, WithoutAPathNothingIsWritten) {
  AnalyticsJournal journal(std::nullopt);
  journal.Record("analytics", "stop");
  EXPECT_EQ(journal.linesWritten(), 0);
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

// Two of the seven lines count as unreadable: the one that isn't JSON, and the last, which is
// valid JSON but has no time or call. The analytics track calls are those at 101, 105 and 130;
// `mission_1_start` takes two of them and one from attribution.
TEST_F(AnalyticsJournalTest, TheSummaryCountsEventsByServiceInTheOrderTheyFirstHappened) {
  std::istringstream in(
      R"({"t": 100, "sdk": "analytics", "call": "login", "accountId": "d"}
{"t": 101, "sdk": "analytics", "call": "track", "event": "mission_1_start"}
{"t": 101, "sdk": "attribution", "call": "track", "event": "mission_1_start"}
not json
{"t": 105, "sdk": "analytics", "call": "track", "event": "ADEVENT_REWARD_SHOW", "label": "Restart_SHOW"}
{"t": 130, "sdk": "analytics", "call": "track", "event": "mission_1_start"}
{"sdk": "analytics"}
)");
  AnalyticsSummary summary;
  summary.Read(in);
  EXPECT_EQ(summary.lines, 7);
  EXPECT_EQ(summary.unreadable, 2);
  EXPECT_EQ(summary.calls["analytics login"], 1);
  EXPECT_EQ(summary.calls["analytics track"], 3);
  const auto& start = summary.events["mission_1_start"];
  EXPECT_EQ(start.analytics, 2);
  EXPECT_EQ(start.attribution, 1);
  EXPECT_EQ(start.first, 101);
  EXPECT_EQ(start.last, 130);

  std::ostringstream out;
  summary.Print(out);
  const std::string text = out.str();
  // The range runs from the login at 100 seconds after the epoch, 1 minute 40, to the last event
  // at 130, 2 minutes 10.
  EXPECT_NE(text.find("1970-01-01 00:01:40 to 1970-01-01 00:02:10 UTC"), std::string::npos) << text;
  // By name, `ADEVENT_REWARD_SHOW` would sort ahead of `mission_1_start`, so this order can come
  // only from which event was seen first.
  EXPECT_LT(text.find("mission_1_start"), text.find("ADEVENT_REWARD_SHOW")) << text;
}

TEST_F(AnalyticsJournalTest, RunReadsBothPartsAndSaysSoWhenThereIsNothing) {
  std::ostringstream out, err;
  EXPECT_EQ(AnalyticsSummary::Run(folder.Path(), out, err), 1);
  EXPECT_NE(err.str().find(folder.Path().string()), std::string::npos);

  // Each journal is a temporary that closes after one record. The second line doesn't fit under
  // 100 bytes beside the first, so the first moves to the older part and the summary has to read
  // both files to find 2 lines.
  AnalyticsJournal(Path(), 100).Record("analytics", "track", {{"event", "revive"}});
  AnalyticsJournal(Path(), 100).Record("analytics", "track", {{"event", "revive"}});
  std::ostringstream summary;
  EXPECT_EQ(AnalyticsSummary::Run(folder.Path(), summary, err), 0);
  EXPECT_NE(summary.str().find("2 lines"), std::string::npos) << summary.str();
  EXPECT_NE(summary.str().find("older part"), std::string::npos) << summary.str();
}

}  // namespace
