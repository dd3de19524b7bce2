// The autoplay's tour of every screen and mission: its plan, and the program run headless
// with it as the long windowed benchmark runs it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/SimulatedPlayerTour.h"
#include "app/WorkerPool.h"
#include "ui/language/LanguageSelectView.h"

namespace fs = std::filesystem;

namespace {

// Missions are numbered from one and the choice wraps round. With {true, true, false} the picks
// are 1 and 2, then 3 is locked, so the next is 1 again. When nothing is unlocked the pick is 0.
TEST(AutoplayTourTest, PicksTheMissionAfterTheLastOneAndSkipsLockedOnes) {
  struct Case {
    std::vector<bool> unlocked;
    std::vector<int> picks;
  };
  const std::vector<Case> cases{
      {{true, true, true}, {1, 2, 3, 1, 2}}, {{true, false, false}, {1, 1, 1}}, {{true, true, false}, {1, 2, 1, 2}},
      {{false, true, true}, {2, 3, 2}},      {{false, false, false}, {0, 0}},
  };
  for (const Case& c : cases) {
    // Each case needs a tour of its own, because a pick depends on the one before it.
    SimulatedPlayerTour tour([](const std::string&) {});
    std::vector<int> picks;
    for (size_t i = 0; i < c.picks.size(); ++i) picks.push_back(tour.PickMission(c.unlocked));
    EXPECT_EQ(picks, c.picks) << "unlocked " << c.unlocked[0] << c.unlocked[1] << c.unlocked[2];
  }
}

TEST(AutoplayTourTest, TheFirstWalkGoesThroughEveryLanguageEndingInTheOneInUseThenOnlyToTheMissions) {
  SimulatedPlayerTour tour([](const std::string&) {});
  const auto first = tour.FromStartScreen("thai");
  std::vector<std::string> languages;
  for (const auto& step : first) {
    // Only the steps on the language screen are collected; the walk also contains the steps that
    // lead there and on to the missions.
    if (step.view == "LanguageSelectView") languages.push_back(step.button);
  }
  // The equal count and the absence of duplicates, checked next, together show that no language is
  // visited twice.
  ASSERT_EQ(languages.size(), LanguageSelectView::Buttons().size());
  EXPECT_EQ(std::set<std::string>(languages.begin(), languages.end()).size(), languages.size());
  EXPECT_EQ(languages.back(), "taiYuBtn");
  // Guards the index below: size() is unsigned, so subtracting 2 from a shorter walk would wrap
  // round.
  ASSERT_GE(first.size(), 3u);
  EXPECT_EQ(first.back().button, "confirmBtn");
  EXPECT_EQ(first[first.size() - 2].button, SimulatedPlayerTour::kNextMission);

  // The same tour is asked again, so it remembers that the languages are done and returns just the
  // three steps to a mission.
  const auto later = tour.FromStartScreen("thai");
  ASSERT_EQ(later.size(), 3u);
  EXPECT_EQ(later[0].button, "groupSelectBtn");
}

TEST(AutoplayTourTest, AMissionsFirstGameIsEndedAfterAWhileAndAgainAfterTheReviveLaterOnesArePlayedOut) {
  SimulatedPlayerTour tour([](const std::string&) {});
  std::vector<SimulatedPlayerTour::Play> seen;
  // Polls the tour every half second of play, both ends included, and keeps only the moments when
  // it wants something done. Steps of 0.5 are exact in a float, so play(0, 40) makes 81 polls
  // without drifting.
  auto play = [&](float from, float to) {
    for (float t = from; t <= to; t += 0.5f) {
      const auto what = tour.DuringPlay(t);
      if (what != SimulatedPlayerTour::Play::Nothing) seen.push_back(what);
    }
  };
  // The pick comes before GameStarted, since it decides which mission the game counts for and
  // whether this is its first game.
  tour.PickMission({true, true});
  tour.GameStarted();
  play(0, 40);
  EXPECT_EQ(seen, (std::vector{SimulatedPlayerTour::Play::Pause, SimulatedPlayerTour::Play::EndGame}));
  EXPECT_TRUE(tour.ReviveWithVideo());
  // Play resumes at second 31, and the end of the game is now expected once more, counted from the
  // revival; after that no second revival is taken.
  tour.Revived(31);
  seen.clear();
  play(31, 60);
  EXPECT_EQ(seen, std::vector{SimulatedPlayerTour::Play::EndGame});
  EXPECT_FALSE(tour.ReviveWithVideo());

  // The second mission's first game ends too; then the first mission again is played out.
  tour.PickMission({true, true});
  tour.GameStarted();
  seen.clear();
  play(0, 40);
  // No pause this time: the tour pauses in the first mission's game only.
  EXPECT_EQ(seen, std::vector{SimulatedPlayerTour::Play::EndGame});
  // Both unlocked missions have now had their first game, which is what completes the tour.
  EXPECT_TRUE(tour.Toured());
  tour.PickMission({true, true});
  tour.GameStarted();
  seen.clear();
  // Ten minutes of polling without a single request: a repeated mission is left to end by itself.
  play(0, 600);
  EXPECT_TRUE(seen.empty());
}

std::string TourAssetsDir() {
  // Made absolute so that the path means the same whatever folder the worker process runs in.
  const char* assets = std::getenv("GOBBLE_ASSETS");
  return fs::absolute(assets ? assets : "assets").string();
}

struct TourEvent {
  std::string key;
  std::string data;
  float t = 0;
};

// The application events of a run's trace, in order.
std::vector<TourEvent> ReadTourTrace(const fs::path& path) {
  std::vector<TourEvent> events;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    // Finds a field by plain text search instead of parsing JSON, so it relies on exactly one
    // space after the colon. The 4 added to the name's length covers its two quotes, the colon and
    // that space. A quoted value ends at the next quote, a bare one at a comma or brace: "t":
    // 12.5, gives 12.5. A missing field gives an empty string.
    auto field = [&line](const std::string& name) {
      const size_t at = line.find("\"" + name + "\": ");
      if (at == std::string::npos) return std::string();
      size_t from = at + name.size() + 4;
      if (line[from] == '"') {
        ++from;
        return line.substr(from, line.find('"', from) - from);
      }
      return line.substr(from, line.find_first_of(",}", from) - from);
    };
    // Every line must carry a time, because std::stof throws on an empty string.
    events.push_back({field("key"), field("data"), std::stof(field("t"))});
  }
  return events;
}

TEST(AutoplayTourTest, AHeadlessRunShowsEveryScreenAndEachMissionInTurnWithinThreeMinutes) {
  // The process id keeps test runs that happen at the same moment out of each other's folders.
  const fs::path dir = fs::temp_directory_path() / ("gobble-tour-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path trace = dir / "trace.jsonl";
  WorkerResult result;
  WorkerPool(GOBBLE_PROGRAM, 1)
      .Run({{"--assets", TourAssetsDir(), "--data-dir", (dir / "data").string(), "--headless", "--dev", "--no-console",
             "--exec", "unlock", "--autoplay-tour", "--frames", "6000", "--trace-events", trace.string()}},
           [&](size_t, const WorkerResult& r) {
             result = r;
             return true;
           });
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::vector<TourEvent> events = ReadTourTrace(trace);
  // The events are in memory by now, so the folder is no longer needed.
  fs::remove_all(dir);

  // Gives the time of the first event with this key whose data contains the given text; empty text
  // accepts any data. An event that never came counts as 1e9, later than anything in the run, so
  // each "earlier than" check below fails for it.
  auto first = [&](const std::string& key, const std::string& data = "") {
    auto it = std::find_if(events.begin(), events.end(), [&](const TourEvent& e) {
      return e.key == key && (data.empty() || e.data.find(data) != std::string::npos);
    });
    return it == events.end() ? 1e9f : it->t;
  };
  std::vector<std::string> missions, languages;
  // The run stops after a fixed number of frames, so the last game over may not have led back to
  // the start screen yet; the comparison below therefore lets one return be missing.
  int gameOvers = 0, homes = 0;
  for (const TourEvent& e : events) {
    if (e.key == "MissionStart") missions.push_back(e.data);
    if (e.key == "Setting_LocaleChanged") languages.push_back(e.data);
    if (e.key == "GameOverViewOpen") ++gameOvers;
    if (e.key == "BackToStartView") ++homes;
  }
  // The missions in turn, wrapping round once all three were played.
  ASSERT_GE(missions.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(missions.begin(), missions.begin() + 4),
            (std::vector<std::string>{"1", "2", "3", "1"}));
  // Every language was chosen, and the one in use at the start is the one in use after.
  EXPECT_EQ(std::set<std::string>(languages.begin(), languages.end()).size(), 9u);
  EXPECT_EQ(languages.back(), languages.front());
  EXPECT_LT(first("Setting_LocaleChanged", languages.back()), first("GroupSelectPanelOpen"));
  // Each game over goes back to the start screen, never straight to the lottery.
  EXPECT_GE(homes, gameOvers - 1);
  EXPECT_GE(gameOvers, 3);

  const float firstOver = first("GameOverViewOpen");
  for (const auto& [key, data] : std::vector<std::pair<std::string, std::string>>{
           {"SettingPanelOpen", ""},
           {"LanguageChangeViewOpen", ""},
           {"GamePauseViewOpen", ""},
           {"GamePauseOver", ""},
           {"GameFailedViewOpen", ""},
           {"AdsCommonEvent", "ActionType = Rewarded, EventSource = Restart"},
           {"GameReview", ""},
       }) {
    // Coming before the first game over places each of these in the first game, the one that the
    // tour pauses, ends and revives.
    EXPECT_LT(first(key, data), firstOver) << key << " " << data << " in the first game";
  }
  // The second game begins from the spun lottery.
  EXPECT_GT(first("SlotRewarded"), firstOver);
  // Also proves that the lottery was spun at all: a missing event would count as 1e9 and pass the
  // check above.
  EXPECT_LT(first("SlotRewarded"), first("MissionStart", "3"));
  EXPECT_LT(first("MissionStart", "3"), 180.0f);
}

// Leaves out --dev, which the full run passes, and expects exit code 2 instead of a run of one
// frame.
TEST(AutoplayTourTest, TheTourNeedsTheDeveloperBuild) {
  WorkerResult result;
  WorkerPool(GOBBLE_PROGRAM, 1)
      .Run({{"--headless", "--autoplay-tour", "--frames", "1"}}, [&](size_t, const WorkerResult& r) {
        result = r;
        return true;
      });
  EXPECT_EQ(result.exitCode, 2) << result.err;
}

}  // namespace
