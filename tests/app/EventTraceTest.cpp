/*
 * Checks the event trace: a file with one JSON object per line, giving an event's key, its data,
 * the frame and the game seconds. Most tests open the trace, build the start scene, dispatch on
 * the application context's dispatcher, close the trace and read the lines back. The trace is
 * reached through static calls and so is shared by the whole process, which is why the fixture
 * closes it after each test. Lines are buffered, so what a test may expect in the file depends on
 * whether it has closed the trace yet.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "ads/AdsEventType.h"
#include "ads/EventSource.h"
#include "app/AppContextView.h"
#include "app/AppTestSupport.h"
#include "app/EventTrace.h"
#include "app/StartScene.h"
#include "core/AppEventType.h"
#include "core/BasedView.h"
#include "defs/AlienDef.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "game/AlienAdType.h"
#include "game/PropIdEnum.h"
#include "support/LogRecorder.h"

namespace {

// Has no ToString and is never registered, so the trace can write only its type name, as
// "<Unregistered>".
struct Unregistered {};

// Reaches the trace as text through ToString, once RegisterDataType has been called for it: a
// score of 9 becomes the JSON string "Scored 9".
struct Scored {
  int score = 0;
  std::string ToString() const { return "Scored " + std::to_string(score); }
};

// The newline that ends the last line adds no empty entry, so the size is the number of lines
// written. A file that cannot be opened gives an empty vector.
std::vector<std::string> ReadLines(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class EventTraceTest : public HeadlessAppTest {
 protected:
  void SetUp() override {
    HeadlessAppTest::SetUp();
    // The test's name is part of the file name, so different tests of this fixture do not write to
    // the same file.
    path = std::filesystem::temp_directory_path() /
           ("gobble-trace-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".jsonl");
  }
  void TearDown() override {
    // Runs after failed tests too, so no open trace carries over into the next one, and the file
    // is closed before it is removed.
    EventTrace::Close();
    std::filesystem::remove(path);
    HeadlessAppTest::TearDown();
  }

  // Starts the application with the trace armed beforehand.
  zub::EventDispatcher& StartTraced() {
    // Opening must come before Build, or the events dispatched while the application starts would
    // be missing from the file.
    EXPECT_TRUE(EventTrace::Open(path.string()));
    engine::GameObject* app = StartScene::Build();
    return *app->GetComponent<AppContextView>()->context()->GetContextDispatcher();
  }

  std::filesystem::path path;
};

// The player's configuration sets the language before the start command runs.
TEST_F(EventTraceTest, ATracedStartUpBeginsWithTheLanguageAndThenTheStartCommandsThreeEvents) {
  StartTraced();
  EventTrace::Close();

  std::vector<std::string> lines = ReadLines(path);
  ASSERT_GE(lines.size(), 4u);
  const auto language = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(language.at("key"), "Setting_LocaleChanged");
  EXPECT_TRUE(language.at("data").is_string()) << lines[0];
  const std::vector<std::string> keys = {"InitializeCommand", "SdkCommandSetup", "StartViewOpen"};
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const auto line = nlohmann::json::parse(lines[i + 1]);
    EXPECT_EQ(line.at("key"), keys[i]);
    EXPECT_TRUE(line.at("data").is_null()) << lines[i + 1];
    EXPECT_EQ(line.at("frame"), engine::Time::frameCount());
  }
  // Game seconds with exactly three decimals.
  const std::size_t t = lines[0].find(R"("t": )");
  ASSERT_NE(t, std::string::npos);
  const std::size_t dot = lines[0].find('.', t);
  // The raw text is searched because parsing would lose trailing zeros. In "0.000," the comma
  // stands four places after the dot: the dot itself and three digits.
  EXPECT_EQ(lines[0].find(',', t), dot + 4) << lines[0];
}

TEST_F(EventTraceTest, DataIsWrittenAsJsonWhereItCanBeAndAsLogTextOtherwise) {
  EventTrace::RegisterDataType<Scored>();
  AlienDef eaten;
  eaten.id = 7;
  eaten.level = 7;
  eaten.eatScore = 70;
  // The expected text for this record is made below with the same ToString, so this first makes
  // sure that the text really shows the fields.
  ASSERT_NE(eaten.ToString().find("eatScore = 70"), std::string::npos);
  struct Case {
    std::any data;
    std::string json;
  };
  // An empty std::any becomes null. The fractions 0.5 and 2.25 are exact in binary, so their text
  // has no rounding digits.
  const std::vector<Case> cases = {
      {{}, "null"},
      {42, "42"},
      {int64_t{-7}, "-7"},
      {true, "true"},
      {0.5f, "0.5"},
      {2.25, "2.25"},
      {std::string("say \"hi\""), R"("say \"hi\"")"},
      {std::pair<int, bool>{2, true}, "[2, true]"},
      {std::pair<int, int>{1, 7}, "[1, 7]"},
      {EventSource::Restart, R"("Restart")"},
      {Scored{9}, R"("Scored 9")"},
      {Unregistered{}, R"("<Unregistered>")"},
      // The game's own records and enums, registered by the trace itself.
      {eaten, EventTrace::DataToJson(std::any(std::string(eaten.ToString())))},
      {AlienAdType::Reward, R"("Reward")"},
      {PropIdEnum::BigProp, R"("BigProp")"},
  };
  for (const auto& c : cases) EXPECT_EQ(EventTrace::DataToJson(c.data), c.json);
}

TEST_F(EventTraceTest, EveryKindOfKeyIsWrittenByNameWithItsData) {
  zub::EventDispatcher& dispatcher = StartTraced();
  // The four dispatches cover a number, a pair, an enum key without data, and a key given as plain
  // text.
  dispatcher.Dispatch(AppEventType::AlienLevelSet, 3);
  dispatcher.Dispatch(AppEventType::MissionEnd, std::pair<int, bool>{2, true});
  dispatcher.Dispatch(AdsEventType::AdsCommonEvent);
  dispatcher.Dispatch("BgAudio");
  EventTrace::Close();

  std::vector<std::string> lines = ReadLines(path);
  ASSERT_GE(lines.size(), 4u);
  std::vector<nlohmann::json> last;
  // Start-up writes lines of its own, so the four events are counted back from the end of the
  // file.
  for (auto it = lines.end() - 4; it != lines.end(); ++it) last.push_back(nlohmann::json::parse(*it));
  EXPECT_EQ(last[0].at("key"), "AlienLevelSet");
  EXPECT_EQ(last[0].at("data"), 3);
  EXPECT_EQ(last[1].at("key"), "MissionEnd");
  EXPECT_EQ(last[1].at("data"), nlohmann::json::parse("[2, true]"));
  EXPECT_EQ(last[2].at("key"), "AdsCommonEvent");
  EXPECT_EQ(last[3].at("key"), "BgAudio");
}

TEST_F(EventTraceTest, CredentialValuesNeverReachTheFile) {
  zub::EventDispatcher& dispatcher = StartTraced();
  // Registered after the trace was opened, so masking has to use the secrets known when a line is
  // written, not those known at Open.
  engine::Log::RegisterSecret("trace-secret-8731");
  dispatcher.Dispatch("BtnClick", std::string("token=trace-secret-8731"));
  EventTrace::Close();

  std::vector<std::string> lines = ReadLines(path);
  ASSERT_FALSE(lines.empty());
  // Only the secret itself is replaced; the text around it stays.
  EXPECT_EQ(nlohmann::json::parse(lines.back()).at("data"), "token=****");
  for (const auto& line : lines) EXPECT_EQ(line.find("trace-secret-8731"), std::string::npos);
}

TEST_F(EventTraceTest, SecretsAreMaskedBeforeJsonEscapingAndInNumbers) {
  zub::EventDispatcher& dispatcher = StartTraced();
  // JSON escaping puts a backslash before the quote and doubles the backslash, so a search for
  // this secret in the escaped line would miss it. Masking therefore has to come first.
  engine::Log::RegisterSecret("tr\"ace\\sec");
  engine::Log::RegisterSecret("987654321");
  dispatcher.Dispatch("BtnClick", std::string("token=tr\"ace\\sec"));
  dispatcher.Dispatch(AppEventType::UserUpdateScore, 987654321);
  EventTrace::Close();
  // Registered secrets belong to the log and not to the test; left in place, they would mask
  // matching text in later tests.
  engine::Log::ClearSecrets();

  std::map<std::string, nlohmann::json> dataByKey;
  for (const auto& line : ReadLines(path)) {
    const auto json = nlohmann::json::parse(line);
    // emplace keeps the first value when a key occurs more than once.
    dataByKey.emplace(json.at("key"), json.at("data"));
  }
  EXPECT_EQ(dataByKey["BtnClick"], "token=****");
  // The number is masked as a whole and turns into a JSON string, since asterisks cannot stand as
  // a number.
  EXPECT_EQ(dataByKey["UserUpdateScore"], "****");
}

TEST_F(EventTraceTest, AFullDiskIsReportedOnceAndFailsTheClose) {
  LogRecorder errors;
  zub::EventDispatcher& dispatcher = StartTraced();
  EventTrace::Close();
  // On Linux /dev/full opens normally and refuses every write with "No space left on device", so
  // Open succeeds and the failure appears only when buffered lines are written out.
  ASSERT_TRUE(EventTrace::Open("/dev/full"));
  // With a write at every hundred lines, 250 events make two full batches and leave 50 for Close:
  // several chances to fail, of which only the first may be logged.
  for (int i = 0; i < 250; ++i) dispatcher.Dispatch(AppEventType::ComobCheck);
  EXPECT_TRUE(EventTrace::Failed());
  EXPECT_FALSE(EventTrace::Close());
  // The failure outlives Close, so a caller can still ask for it afterwards; the next Open clears
  // it.
  EXPECT_TRUE(EventTrace::Failed());
  ASSERT_EQ(errors.Lines(engine::LogLevel::Error).size(), 1u);
  EXPECT_EQ(errors.Lines(engine::LogLevel::Error)[0],
            "[EventTrace] cannot write the event trace /dev/full: No space left on device");

  // A new trace starts without the old failure.
  EXPECT_TRUE(EventTrace::Open(path.string()));
  EXPECT_FALSE(EventTrace::Failed());
}

TEST_F(EventTraceTest, ViewsLocalDispatchersAreNotTraced) {
  StartTraced();
  auto* view = engine::GameObject::Create("View")->AddComponent<BasedView>();
  // The view dispatches on a dispatcher of its own, while the trace listens to the context's.
  view->eventDispatcher()->Dispatch("LocalClick");
  EventTrace::Close();

  for (const auto& line : ReadLines(path)) EXPECT_EQ(line.find("LocalClick"), std::string::npos);
}

TEST_F(EventTraceTest, EveryHundredLinesReachTheFileBeforeClose) {
  zub::EventDispatcher& dispatcher = StartTraced();
  const std::size_t startLines = 3;
  for (std::size_t i = startLines; i < 100; ++i) dispatcher.Dispatch(AppEventType::ComobCheck);

  // The trace is still open, so the file holds only full batches. The 97 events on top of the
  // start-up lines complete exactly one batch of 100.
  EXPECT_EQ(ReadLines(path).size(), 100u);
}

TEST_F(EventTraceTest, NothingIsWrittenAfterClose) {
  zub::EventDispatcher& dispatcher = StartTraced();
  EventTrace::Close();
  const std::size_t closed = ReadLines(path).size();

  dispatcher.Dispatch(AppEventType::ComobCheck);

  EXPECT_FALSE(EventTrace::IsOpen());
  EXPECT_EQ(ReadLines(path).size(), closed);
}

TEST_F(EventTraceTest, AnUnwritablePathIsRefused) {
  // Neither the folder nor its parent exists, and Open does not create them.
  EXPECT_FALSE(EventTrace::Open((path / "missing-folder" / "trace.jsonl").string()));
  EXPECT_FALSE(EventTrace::IsOpen());
}

}  // namespace
