/*
 * Checks the per-mission statistics kept from game events: games, wins, losses, best score and
 * level, and time played. The tests move a hand-set clock, dispatch events through the context and
 * read the records back, either from the manager or from the preference store. The manager must be
 * listening before the first event, and the player's score and level must be set before the
 * mission ends.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/DefaultRepositoryFactory.h"
#include "player/MissionRecordManager.h"
#include "player/MissionRecordRepository.h"
#include "player/PlayerTestSupport.h"

namespace {

using player_test::PlayerContextTest;
using zub::data::Direction;

// Refuses to write, as a full disk does.
class FullStore : public engine::MemoryPreferenceStore {
 public:
  // This answer is the only difference from the memory store, so the failure test rests on it
  // alone.
  bool Persists() const override { return false; }
};

class MissionRecordManagerTest : public PlayerContextTest {
 protected:
  void SetUp() override {
    PlayerContextTest::SetUp();
    Start();
    records = Open();
  }

  // A manager over the preference store as start-up makes it; a second one is a restart.
  std::shared_ptr<MissionRecordManager> Open() {
    // The store is looked up through a function and not captured, so a store set after opening is
    // the one that gets used.
    auto repository = zub::data::DefaultRepositoryFactory([]() -> engine::PreferenceStore& {
                        return engine::PlayerPrefs::GetStore();
                      }).GetRepository<MissionRecordRepository>();
    // The clock reads the fixture's field through this, so a test changes the time of a running
    // manager by assigning now.
    auto opened = std::make_shared<MissionRecordManager>(repository, [this] { return now; });
    context.GetInjectionBinder().InjectInto(*opened);
    // An earlier manager keeps listening after a second Open, so events sent after a restart would
    // reach both.
    opened->Listen();
    return opened;
  }

  void At(double seconds, zub::EventKey key, std::any data = {}) {
    // The time has to move first, because the handlers read the clock while the event is being
    // dispatched.
    now = seconds;
    context.GetContextDispatcher()->Dispatch(key, std::move(data));
  }
  // Changes the player without any event; the record takes these values over later, not when they
  // are set.
  void Reach(int32_t level, int32_t score) {
    manager->SetAvatarAlienLevel(level);
    manager->GetCurrentPlayer().score = score;
  }

  double now = 0;
  std::shared_ptr<MissionRecordManager> records;
};

MissionRecord Expected(int32_t id, int32_t best, int32_t level, int32_t games, int32_t wins, int32_t losses,
                       double seconds) {
  MissionRecord r;
  r.id = id;
  r.bestScore = best;
  r.bestLevel = level;
  r.gamesPlayed = games;
  r.wins = wins;
  r.losses = losses;
  r.totalSeconds = seconds;
  return r;
}

}  // namespace

TEST_F(MissionRecordManagerTest, GamesUpdateTheirMissionsRecordFromTheGamesEvents) {
  // A lost game with a revive offer accepted: the 8 seconds of the offer are no play.
  At(10, AppEventType::MissionStart, int32_t{1});
  Reach(7, 1200);
  At(40, AppEventType::GamePause);
  At(48, AppEventType::GameReview);
  At(70, AppEventType::MissionEnd, std::pair<int32_t, bool>{1, false});
  // From 10 to 70 is 60 seconds, less the pause from 40 to 48, which leaves 52.
  EXPECT_EQ(records->Record(1), Expected(1, 1200, 7, 1, 0, 1, 52));

  // A won game with a lower score and an idle pause in it.
  At(100, AppEventType::MissionStart, int32_t{1});
  Reach(15, 800);
  At(110, AppEventType::GamePause);
  At(115, AppEventType::GamePauseOver);
  At(130, AppEventType::GamePause);
  At(131, AppEventType::MissionEnd, std::pair<int32_t, bool>{1, true});
  // From 100 to 131 is 31 seconds. The pause from 110 to 115 takes 5, and the one still open at
  // the end takes 1, so 25 are added to 52. The best score stays at 1200 while the best level
  // rises to 15.
  EXPECT_EQ(records->Record(1), Expected(1, 1200, 15, 2, 1, 1, 77));

  // Another mission has its own record; an untouched one is empty.
  At(200, AppEventType::MissionStart, int32_t{2});
  // The player still has level 15 and score 800 from the last game, yet the start counts only the
  // game.
  EXPECT_EQ(records->Record(2), Expected(2, 0, 0, 1, 0, 0, 0));
  EXPECT_EQ(records->Record(3), Expected(3, 0, 0, 0, 0, 0, 0));
}

TEST_F(MissionRecordManagerTest, RecordsSurviveARestartUnderTheirKeyAndSortByAnyProperty) {
  At(0, AppEventType::MissionStart, int32_t{1});
  Reach(4, 300);
  At(20, AppEventType::MissionEnd, std::pair<int32_t, bool>{1, false});
  At(30, AppEventType::MissionStart, int32_t{2});
  Reach(6, 900);
  At(35, AppEventType::MissionEnd, std::pair<int32_t, bool>{2, false});
  // The start alone is already stored, so mission 2 has two games but one loss, and its time stays
  // at 5 seconds.
  At(40, AppEventType::MissionStart, int32_t{2});  // closed before it ended

  auto stored = nlohmann::json::parse(Store().GetString("MissionRecords"));
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0]["id"], 1);
  EXPECT_EQ(stored[0]["bestScore"], 300);
  EXPECT_EQ(stored[1]["gamesPlayed"], 2);

  auto restarted = Open();
  EXPECT_EQ(restarted->Record(1), Expected(1, 300, 4, 1, 0, 1, 20));
  EXPECT_EQ(restarted->Record(2), Expected(2, 900, 6, 2, 0, 1, 5));

  auto ids = [](const std::vector<MissionRecord>& list) {
    std::vector<int32_t> out;
    for (const auto& r : list) out.push_back(r.id);
    return out;
  };
  EXPECT_EQ(ids(restarted->SortedBy("bestScore", Direction::DESC)), (std::vector<int32_t>{2, 1}));
  // Mission 1 has 20 seconds and mission 2 has 5, so this order is the reverse of the one by
  // score.
  EXPECT_EQ(ids(restarted->SortedBy("totalSeconds", Direction::DESC)), (std::vector<int32_t>{1, 2}));
  try {
    restarted->SortedBy("score", Direction::ASC);
    FAIL();
  } catch (const std::invalid_argument& e) {
    // The message lists the sortable properties in order, so adding or renaming one changes this
    // text.
    EXPECT_STREQ(e.what(),
                 "no record property \"score\"; one of id, bestScore, bestLevel, gamesPlayed, wins, losses, "
                 "totalSeconds");
  }
}

TEST_F(MissionRecordManagerTest, EventsOutsideAGameOrWithoutTheirDataChangeNothing) {
  // No game is running, so there is nothing to close, even though the data is well formed.
  At(5, AppEventType::MissionEnd, std::pair<int32_t, bool>{1, true});
  // The mission id has to be an int32_t; with a string no game begins, and the review after it
  // finds none either.
  At(6, AppEventType::MissionStart, std::string("one"));
  At(7, AppEventType::GameReview);
  EXPECT_FALSE(Store().HasKey("MissionRecords"));
}

TEST_F(MissionRecordManagerTest, AStoreThatCannotBeWrittenIsLoggedAndTheGameGoesOn) {
  // Replaced after the manager was opened, so the failure appears on the first write and not at
  // start-up.
  engine::PlayerPrefs::SetStore(std::make_unique<FullStore>());
  EXPECT_NO_THROW(At(1, AppEventType::MissionStart, int32_t{1}));
  EXPECT_NO_THROW(At(2, AppEventType::MissionEnd, std::pair<int32_t, bool>{1, false}));
  bool logged = false;
  for (const auto& line : log.Lines())
    logged |= line.find("the record of mission 1 was not stored") != std::string::npos;
  EXPECT_TRUE(logged);
}
