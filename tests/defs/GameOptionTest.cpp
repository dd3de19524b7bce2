/*
 * Checks how option rows, a remote map and the environment turn into one option record. The tests
 * build their managers through the fixture, which passes in the rows, connects a dispatcher and an
 * environment and then initializes. Results are read back either as plain members or through the
 * field descriptions, which tie an option id to a member. Remote updates come after
 * initialization, on top of the local rows, and are announced through the dispatcher. The
 * dispatcher and environment are fixture members, so they outlive the managers that point to them.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "DefsTestSupport.h"
#include "defs/GameOptionManager.h"
#include "env/IEnvironment.h"
#include "support/MapEnvironment.h"
#include "zub/EventDispatcher.h"

namespace {

// The manager is told at construction which event to announce, so an enum private to the tests is
// enough.
enum class TestEvent { OptionsUpdated = 7 };

RawDefOption Row(int id, zub::Value value) {
  RawDefOption row;
  row.id = id;
  row.value = std::move(value);
  return row;
}

class GameOptionTest : public ::testing::Test {
 protected:
  // Initialize comes last, so the rows and both pointers are in place when it runs. The returned
  // manager still points at the fixture's dispatcher and environment and must not outlive the
  // fixture.
  GameOptionManager Make(const std::vector<RawDefOption>& rows) {
    GameOptionManager manager{zub::EventKey(TestEvent::OptionsUpdated)};
    manager.SetLocalProperties(rows);
    manager.dispatcher = &dispatcher;
    manager.environment = &environment;
    manager.Initialize();
    return manager;
  }

  zub::EventDispatcher dispatcher;
  MapEnvironment environment;
};

TEST_F(GameOptionTest, WithoutRowsEveryFieldKeepsItsDefault) {
  GameOptionManager manager = Make({});
  const GameOption defaults;
  const auto& fields = zub::Describe<GameOption>();
  // Going through the descriptions brings a newly described field into the check by itself. The
  // literals below pin real default values, which a comparison with another default record could
  // not notice.
  for (const auto& field : fields) {
    EXPECT_EQ(field.Get(*manager.gameOptions()), field.Get(defaults)) << field.Name();
  }
  EXPECT_EQ(manager.gameOptions()->redGiftState, 1);
  EXPECT_EQ(manager.gameOptions()->maxHpCount, 5);
  EXPECT_FLOAT_EQ(manager.gameOptions()->createTimeLimit, 2.7f);
  EXPECT_EQ(manager.gameOptions()->levelupPropCreateDelay, 5);
}

TEST_F(GameOptionTest, OptionRowsOverrideTheirFields) {
  struct Case {
    RawDefOption row;
    std::string field;
    zub::Value expected;
  };
  // Values are converted to the member's type. The text "0.5" is parsed, and " 8 " is accepted
  // with its spaces. Text that does not fit gives 0 instead of the default: "fast" turns
  // createTimeLimit into 0, not 2.7, and "12.5" for an integer member gives 0, not 12. An empty
  // value also gives 0.
  const std::vector<Case> cases = {
      {Row(2001, zub::Value(3)), "maxHpCount", zub::Value(3)},
      {Row(3002, zub::Value(1.25)), "createTimeLimit", zub::Value(1.25f)},
      {Row(3002, zub::Value("0.5")), "createTimeLimit", zub::Value(0.5f)},
      {Row(3002, zub::Value("fast")), "createTimeLimit", zub::Value(0.0f)},
      {Row(3003, zub::Value()), "bigPropDuration", zub::Value(0)},
      {Row(3007, zub::Value("12.5")), "alienWaveMaxCreateCount", zub::Value(0)},
      {Row(5009, zub::Value(" 8 ")), "levelupPropCreateDelay", zub::Value(8)},
      {Row(5005, zub::Value(2)), "bigPropMuilti", zub::Value(2.0f)},
  };
  for (const auto& c : cases) {
    GameOptionManager manager = Make({c.row});
    const auto* field = zub::Describe<GameOption>().Find(c.field);
    ASSERT_NE(field, nullptr) << c.field;
    EXPECT_EQ(field->Get(*manager.gameOptions()), c.expected) << c.row.id << " " << c.row.value.ToString();
  }
}

TEST_F(GameOptionTest, UnknownIdChangesNothing) {
  // Neither 3005 nor 42 belongs to a member. Comparing the whole record text shows a change in
  // whichever printed field it might land.
  GameOptionManager manager = Make({Row(3005, zub::Value(99)), Row(42, zub::Value(1))});
  EXPECT_EQ(manager.gameOptions()->ToString(), Make({}).gameOptions()->ToString());
}

TEST_F(GameOptionTest, LocalPropertiesAreTextsAndALaterRowWins) {
  GameOptionManager manager = Make(
      {Row(2001, zub::Value(3)), Row(3002, zub::Value(1.5)), Row(3009, zub::Value(true)), Row(2001, zub::Value(4))});
  // The numbers and the boolean come back as text, with true written as "True". Id 2001 occurs
  // twice, and its later value 4 replaces 3 in the map as well as in the record.
  const GameOptionManager::OptionMap expected = {{"2001", "4"}, {"3002", "1.5"}, {"3009", "True"}};
  EXPECT_EQ(manager.localProperties(), expected);
  EXPECT_EQ(manager.gameOptions()->maxHpCount, 4);
}

TEST_F(GameOptionTest, RemoteMapOverridesOnlyItsIdsAndIsAnnounced) {
  GameOptionManager manager = Make({Row(2001, zub::Value(3)), Row(3002, zub::Value(1.25))});
  auto record = manager.gameOptions();
  int announced = 0;
  // The listener is added after Make, so the count covers the remote update alone.
  dispatcher.AddListener(zub::EventKey(TestEvent::OptionsUpdated), [&] { ++announced; });

  manager.SetRemoteProperties({{"2001", "8"}});

  // The update changes the existing record in place, so code that fetched it earlier sees the new
  // value. Id 3002 is not in the remote map and keeps its local 1.25.
  EXPECT_EQ(record, manager.gameOptions());
  EXPECT_EQ(record->maxHpCount, 8);
  EXPECT_FLOAT_EQ(record->createTimeLimit, 1.25f);
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(manager.gameOptionPairs(), (GameOptionManager::OptionMap{{"2001", "8"}, {"3002", "1.25"}}));
}

TEST_F(GameOptionTest, RemoteUpdateChoosesTheLoginModeByTheDebugProperty) {
  const std::vector<std::pair<std::optional<std::string>, LoginMode>> cases = {{std::nullopt, LoginMode::WECHAT},
                                                                               {"0", LoginMode::WECHAT},
                                                                               {"1", LoginMode::GUESS_AND_WECHAT},
                                                                               {" 1", LoginMode::WECHAT}};
  for (const auto& [debug, mode] : cases) {
    // The environment is shared by all rounds of the loop, so a value from the previous round has
    // to go first.
    environment.values.clear();
    if (debug) environment.values["debug"] = *debug;
    GameOptionManager manager = Make({});
    // Until a remote update arrives the mode is GUESS, whatever the property says. Even an empty
    // remote map triggers the choice, and the property must be exactly "1": unlike option numbers,
    // " 1" is not trimmed.
    EXPECT_EQ(manager.gameOptions()->loginMode, LoginMode::GUESS);
    manager.SetRemoteProperties({});
    EXPECT_EQ(manager.gameOptions()->loginMode, mode) << debug.value_or("none");
  }
}

TEST_F(GameOptionTest, RefreshLogsThePairsAndTheRecord) {
  // The recorder has to exist before Make, because the lines it looks for are written while the
  // manager initializes.
  LogRecorder log;
  GameOptionManager manager = Make({Row(2001, zub::Value(3))});
  EXPECT_EQ(log.CountStartingWith(engine::LogLevel::Info, "[Metadata] GameOptionPairs Update: \n [[2001, 3]]"), 1);
  EXPECT_EQ(
      log.CountStartingWith(engine::LogLevel::Info,
                            "[Metadata] GameOption Update: \n { GameOption , loginMode = GUESS, redGiftState = 1, "
                            "nativeAdState = 0, interstitialADState = 0, maxHpCount = 3,"),
      1u);
}

TEST(GameOptionDescribeTest, OptionIdsAreUniqueAndThereIsNo3005) {
  std::set<int> ids;
  for (const auto& field : zub::Describe<GameOption>()) {
    if (field.Id()) {
      // The insert reports false for an id already in the set, which is how a duplicate shows up.
      // Fields without an id are skipped and do not count towards the 19.
      EXPECT_TRUE(ids.insert(*field.Id()).second) << *field.Id();
    }
  }
  EXPECT_EQ(ids.size(), 19u);
  EXPECT_EQ(ids.count(3005), 0u);
  EXPECT_EQ(zub::Describe<GameOption>().FindById(2001)->Name(), "maxHpCount");
  EXPECT_EQ(zub::Describe<GameOption>().FindById(3010)->Name(), "insAdTimeLimit");
}

}  // namespace
