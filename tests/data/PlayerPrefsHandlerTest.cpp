/*
 * Checks how repositories backed by the preference store keep their records as JSON text under a
 * key space. Each test opens a repository over a store that counts its traffic, then looks at the
 * stored text, the counters or the log. Opening a second repository over the same store plays the
 * part of a restart, since only the stored text carries over. Later tests feed in text that does
 * not load and a store that fails to write.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/DataTestSupport.h"
#include "data/DefaultRepositoryFactory.h"
#include "data/PlayerPrefsHandler.h"
#include "data/PlayerPrefsRepository.h"
#include "engine/prefs/MemoryPreferenceStore.h"

using namespace data_test;
using zub::data::DefaultRepositoryFactory;
using zub::data::RepositoryBean;

namespace {

// The bean constant selects the preference store as the backing when the factory builds the
// repository.
class StoredShips : public zub::data::PlayerPrefsRepository<Ship, int32_t> {
 public:
  static constexpr RepositoryBean kRepositoryBean = RepositoryBean::PlayerPrefs;
};

// Counts what reaches the device store, keeps the keys written, and can refuse to write.
class RecordingStore : public engine::MemoryPreferenceStore {
 public:
  std::string GetString(const std::string& key, const std::string& fallback = "") const override {
    ++reads;
    return MemoryPreferenceStore::GetString(key, fallback);
  }
  void SetString(const std::string& key, const std::string& value) override {
    ++writes;
    // Records every write, repeats included, so the length of a filtered list is a number of
    // writes and not of distinct keys.
    written.push_back(key);
    MemoryPreferenceStore::SetString(key, value);
  }
  std::vector<std::string> WrittenStartingWith(const std::string& prefix) const {
    std::vector<std::string> keys;
    for (const auto& key : written) {
      // Searching backwards from position 0 can match only at the very start, which makes this a
      // prefix test.
      if (key.rfind(prefix, 0) == 0) keys.push_back(key);
    }
    return keys;
  }
  // Reports failure without blocking SetString, so the counters still move and the value still
  // lands in memory when failWrites is set.
  bool Persists() const override { return !failWrites; }

  // Mutable because GetString is const and still has to count.
  mutable int reads = 0;
  int writes = 0;
  std::vector<std::string> written;
  bool failWrites = false;
};

class PlayerPrefsHandlerTest : public ::testing::Test {
 protected:
  // Every call makes a new factory and repository over the same prefs, so records held in memory
  // by an earlier one are not carried over.
  std::shared_ptr<StoredShips> Open() {
    return DefaultRepositoryFactory([this]() -> engine::PreferenceStore& { return prefs; })
        .GetRepository<StoredShips>();
  }

  RecordingStore prefs;
  LogRecorder log;
};

}  // namespace

TEST_F(PlayerPrefsHandlerTest, RecordsSurviveARestartUnderTheirKeySpace) {
  Ship full = MakeShip(2, 7, "Ünïcode \"quoted\"", 3);
  full.crew = {4, 5};
  Open()->SaveAll({MakeShip(1, 1), full});

  auto stored = nlohmann::json::parse(prefs.GetString("Ships"));
  ASSERT_TRUE(stored.is_array());
  EXPECT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[1]["name"], "Ünïcode \"quoted\"");
  // An unset optional is written as an explicit null rather than left out.
  EXPECT_TRUE(stored[0]["rank"].is_null());

  auto reopened = Open();
  // Compares whole records, so the quotes, the non-ASCII letters, the rank and the crew list must
  // all survive.
  EXPECT_EQ(reopened->FindAll(), (std::vector<Ship>{MakeShip(1, 1), full}));
}

TEST_F(PlayerPrefsHandlerTest, ReadsLoadBeforeAndWritesSaveAfterButCountAndDeleteAllTouchNothing) {
  auto ships = Open();
  ships->Save(MakeShip(1, 1));
  EXPECT_EQ(prefs.writes, 1);
  ships->FindById(1);
  ships->FindAll();
  // Each find fetches the stored text once, even though the record is already in memory; Save
  // fetched nothing.
  EXPECT_EQ(prefs.reads, 2);
  ships->Count();
  ships->DeleteAll();
  EXPECT_EQ(prefs.reads, 2);
  EXPECT_EQ(prefs.writes, 1);
  // The stored copy outlives DeleteAll and comes back with the next read.
  EXPECT_EQ(Ids(ships->FindAll()), (std::vector<int32_t>{1}));
}

TEST_F(PlayerPrefsHandlerTest, DeleteByIdRewritesTheStoredArrayWithoutTheRecord) {
  auto ships = Open();
  ships->SaveAll({MakeShip(1, 1), MakeShip(2, 2)});
  ships->DeleteById(1);
  auto stored = nlohmann::json::parse(prefs.GetString("Ships"));
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0]["id"], 2);
  // Reads through a new repository, so the result comes from the stored text and not from memory.
  EXPECT_EQ(Ids(Open()->FindAll()), (std::vector<int32_t>{2}));
}

TEST_F(PlayerPrefsHandlerTest, LoadAndSaveAreLogged) {
  auto ships = Open();
  // Runs before anything is saved, which produces the "Empty" line; the find after the save
  // produces the line with a count.
  ships->FindAll();
  ships->Save(MakeShip(4, 2));
  ships->FindById(4);
  // Members appear in alphabetical order, not in the order Describe lists them, because
  // nlohmann::json keeps object keys sorted by default.
  const std::string json = R"([{"crew":[],"id":4,"level":2,"name":"","rank":null}])";
  EXPECT_TRUE(log.AnyContains("[PlayerPrefsHandler] load keySpace:Ships domainType:Ship storeValue  Empty."));
  EXPECT_TRUE(log.AnyContains("[PlayerPrefsHandler] save keySpace:Ships, count:1, encodedData:" + json));
  EXPECT_TRUE(
      log.AnyContains("[PlayerPrefsHandler] load keySpace:Ships domainType:Ship storeValue:" + json + " count:1"));
}

TEST_F(PlayerPrefsHandlerTest, RecordsThatNoLongerConvertAreSkippedLoggedAndKeptAside) {
  // Record 0 is good, record 1 has text for its id, and record 2 has text for its level. Record 3
  // lacks a level and carries an unknown member, and neither prevents it from loading, so ids 1
  // and 4 remain.
  const std::string text = R"([{"id":1,"level":2},{"id":"x","level":3},{"id":3,"level":"high"},{"id":4,"extra":1}])";
  prefs.SetString("Ships", text);

  auto ships = Open();
  std::vector<Ship> loaded;
  ASSERT_NO_THROW(loaded = ships->FindAll());
  EXPECT_EQ(Ids(loaded), (std::vector<int32_t>{1, 4}));
  EXPECT_EQ(loaded[0].level, 2);

  const auto error = log.Containing("[PlayerPrefsHandler] Load Error keySpace:Ships domainType:Ship");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->level, engine::LogLevel::Error);
  // Records are numbered by position in the array, starting at 0: the two reported here are the
  // second and third, whatever their ids.
  EXPECT_NE(error->text.find("record 1: member \"id\""), std::string::npos) << error->text;
  EXPECT_NE(error->text.find("record 2: member \"level\""), std::string::npos) << error->text;

  // The unreadable text is kept under a key of its own and the key space keeps what loads,
  // so the loss is reported once and a later write loses nothing that was not already aside.
  const auto asideKeys = prefs.WrittenStartingWith("Ships.corrupt-");
  ASSERT_EQ(asideKeys.size(), 1u);
  const std::string& key = asideKeys[0];
  EXPECT_EQ(prefs.GetString(key), text);
  // The warning names the key, so the developer can find the text.
  EXPECT_TRUE(log.Has("[PlayerPrefsHandler] the stored text of keySpace:Ships is kept as " + key));
  // Clears the first load's error so that the check below sees only what the second load logs.
  log.Clear();
  auto reopened = Open();
  EXPECT_EQ(Ids(reopened->FindAll()), (std::vector<int32_t>{1, 4}));
  EXPECT_FALSE(log.AnyContains("Load Error"));
  reopened->Save(MakeShip(5, 5));
  EXPECT_EQ(Ids(Open()->FindAll()), (std::vector<int32_t>{1, 4, 5}));
  EXPECT_EQ(prefs.GetString(key), text);
  EXPECT_EQ(prefs.WrittenStartingWith("Ships.corrupt-"), asideKeys) << "nothing more was set aside";
}

TEST_F(PlayerPrefsHandlerTest, StoredTextThatIsNoArrayLoadsNothingAndNeverRaises) {
  // Brackets nested 100,000 deep would exhaust the stack of a reader that calls itself once per
  // level.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // The third text is a valid array, but its entries are numbers and not records, so it yields
  // nothing either.
  for (const std::string& text : {std::string("{\"id\": 1}"), std::string("not json"), std::string("[1, 2]"), deep}) {
    // Empties the store so that text set aside in the previous round does not carry over.
    prefs.DeleteAll();
    prefs.SetString("Ships", text);
    log.Clear();
    std::vector<Ship> loaded;
    ASSERT_NO_THROW(loaded = Open()->FindAll()) << text;
    EXPECT_TRUE(loaded.empty()) << text;
    EXPECT_TRUE(log.AnyContains("Load Error keySpace:Ships")) << text;
  }
}

TEST_F(PlayerPrefsHandlerTest, AWriteThatFailsIsLoggedAndRaised) {
  auto ships = Open();
  // Switched on only after opening, so the failure belongs to the save.
  prefs.failWrites = true;
  EXPECT_THROW(ships->Save(MakeShip(1, 1)), zub::data::ZubDataException);
  const auto error = log.Containing("[PlayerPrefsHandler] save Error keySpace:Ships domainType:Ship");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->level, engine::LogLevel::Error);
}
