/*
 * Tests the prompt that asks for a rating after a number of advertisements. Each call of
 * onRedGiftOpened() raises a stored count; when the count reaches the configured threshold the
 * state goes from Idle to Complete and onRequestReady() turns true. From there onRequestLater()
 * starts the count over, while onRequestRateUs() opens a store page or a mail and ends in
 * Finished. Count and state live in the global PlayerPrefs store, so a test that wants a clean
 * start has to replace it. Opening an address is observed through a shell script that stands in
 * for the system's opener.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "engine/log/Log.h"
#include "engine/platform/UrlOpener.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "env/IEnvironment.h"
#include "player/ScoringGuideManager.h"
#include "support/LogRecorder.h"
#include "support/MapEnvironment.h"
#include "zub/Context.h"

namespace {

namespace fs = std::filesystem;
using SGM = ScoringGuideManager;

// The common setup for the tests; a case that needs other values copies this map and changes the
// copy.
const std::map<std::string, std::string> kSettings = {
    {SGM::kLinkUrlProperty, "https://store.example/app?id=gobble"},
    {SGM::kLinkEmailProperty, "help@gobble.example"},
    {SGM::kRequireNumberProperty, "4"},
};

class ScoringGuideTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log switch and the preference store are global, so TearDown() has to put both back for
    // the tests that follow.
    engine::Log::SetStderrEnabled(false);
    engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
  }
  void TearDown() override {
    engine::Log::SetStderrEnabled(true);
    engine::PlayerPrefs::SetStore(nullptr);
  }

  // Created through the container, as the SDK configuration binds it.
  std::shared_ptr<SGM> Create(const std::map<std::string, std::string>& settings = kSettings) {
    auto& binder = context.GetInjectionBinder();
    // The threshold test calls this once per row on the same context and relies on the newest
    // binding being the one that is used.
    binder.Bind<IEnvironment>().ToValue(std::make_shared<MapEnvironment>(settings));
    binder.Bind<SGM>().ToSingleton<SGM>();
    return binder.GetInstance<SGM>();
  }
  static void ShowAds(SGM& manager, int count) {
    for (int i = 0; i < count; ++i) manager.onRedGiftOpened();
  }

  zub::Context context;
};

TEST_F(ScoringGuideTest, InitializeReadsTheSettings) {
  auto manager = Create();
  EXPECT_EQ(manager->linkUrl(), "https://store.example/app?id=gobble");
  EXPECT_EQ(manager->linkEmail(), "help@gobble.example");
  EXPECT_EQ(manager->requireNumber(), 4);
}

TEST_F(ScoringGuideTest, TheThresholdDecidesWhenThePromptIsDue) {
  struct Case {
    std::optional<std::string> requireNumber;
    int shows;
    int state;
  };
  // With a threshold of 4, three shows leave the state Idle, the fourth makes it Complete, and a
  // sixth keeps it there while the count goes on to 6.
  const Case cases[] = {
      {"4", 3, SGM::Idle},        {"4", 4, SGM::Complete},
      {"4", 6, SGM::Complete},    {std::nullopt, 1, SGM::Complete},  // absent: the first advertisement makes it due
      {"2", 1, SGM::Idle},        {"many", 3, SGM::Idle},            // unreadable: keeps the usual 4
      {"many", 4, SGM::Complete},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.requireNumber.value_or("(absent)") << " after " << c.shows);
    // The count survives in the store, so without a new one the shows of earlier rows would add to
    // this row.
    engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
    auto settings = kSettings;
    settings.erase(SGM::kRequireNumberProperty);
    if (c.requireNumber) settings[SGM::kRequireNumberProperty] = *c.requireNumber;
    auto manager = Create(settings);

    ShowAds(*manager, c.shows);

    EXPECT_EQ(manager->stateCode(), c.state);
    EXPECT_EQ(manager->onRequestReady(), c.state == SGM::Complete);
    EXPECT_EQ(manager->currentNumber(), c.shows);
  }
}

TEST_F(ScoringGuideTest, CountAndStateLiveUnderTheirKeysAndCarryOverToTheNextRun) {
  auto manager = Create();
  ShowAds(*manager, 4);
  auto& store = engine::PlayerPrefs::GetStore();
  // The keys are spelled out instead of taken from the manager: changing one would lose the count
  // of everyone who already has the game, and this makes such a change fail.
  EXPECT_EQ(store.GetInt("ScoringGuideLocalStorage.CurrentNumberKey"), 4);
  EXPECT_EQ(store.GetInt("ScoringGuideLocalStorage_StateCode"), SGM::Complete);

  // Built without the container or any settings, so the count and state it reports can only come
  // from the store.
  SGM nextRun;
  EXPECT_TRUE(nextRun.onRequestReady());
  EXPECT_EQ(nextRun.currentNumber(), 4);
}

TEST_F(ScoringGuideTest, EachShownAdvertisementIsLogged) {
  LogRecorder log;
  auto manager = Create();
  ShowAds(*manager, 2);
  EXPECT_EQ(log.Lines(),
            (std::vector<std::string>{"[ScoreGuide] current number: 1", "[ScoreGuide] current number: 2"}));
}

TEST_F(ScoringGuideTest, LaterStartsTheCountAgain) {
  auto manager = Create();
  // Goes one past the threshold, to show that postponing clears the whole count and not just the
  // four that were needed. Another full four are then required: three stay Idle, one more
  // completes.
  ShowAds(*manager, 5);
  manager->onRequestLater();
  EXPECT_FALSE(manager->onRequestReady());
  EXPECT_EQ(manager->currentNumber(), 0);

  ShowAds(*manager, 3);
  EXPECT_EQ(manager->stateCode(), SGM::Idle);
  ShowAds(*manager, 1);
  EXPECT_EQ(manager->stateCode(), SGM::Complete);
}

TEST_F(ScoringGuideTest, AMailAddressCannotAddFieldsOfItsOwn) {
  EXPECT_EQ(SGM::MailUri("help@gobble.example", ""), "mailto:help@gobble.example?subject=");
  // The question mark, equals signs and ampersand of the address are escaped, which leaves the
  // subject as the one field of the link. The at sign stays readable, and spaces become %20 in
  // both parts.
  EXPECT_EQ(SGM::MailUri("a b@x.io?cc=all&bcc=x", "Hi there"),
            "mailto:a%20b@x.io%3Fcc%3Dall%26bcc%3Dx?subject=Hi%20there");
}

// An opener that writes its arguments, one a line, to a file it renames into place.
class ScoringGuideRateTest : public ScoringGuideTest {
 protected:
  void SetUp() override {
    ScoringGuideTest::SetUp();
    std::string pattern = (fs::temp_directory_path() / "gobble-rate-XXXXXX").string();
    // mkdtemp() writes the final name over the X characters, so the string must be modifiable and
    // is read only after the call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    record = folder / "args.txt";
    const fs::path script = folder / "opener.sh";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before it is made executable and used.
    std::ofstream(script) << "#!/bin/sh\n"
                          << "out='" << record.string() << "'\n"
                          << "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out.part\"; done\n"
                          << "mv \"$out.part\" \"$out\"\n";
    ::chmod(script.c_str(), 0755);
    engine::UrlOpener::SetOpenerProgram(script.string());
  }
  void TearDown() override {
    // Comes before the folder is deleted, so the opener setting does not keep pointing at a script
    // that is gone.
    engine::UrlOpener::SetOpenerProgram("");
    std::error_code ec;
    // The error_code form does not throw on a file system error, so the base class's TearDown()
    // still runs.
    fs::remove_all(folder, ec);
    ScoringGuideTest::TearDown();
  }

  // The opener runs detached; wait (without a deadline assertion) for its record.
  std::vector<std::string> RecordedArgs() const {
    // Waits at most 1000 times 10 ms, about ten seconds. If no record appears the result is empty
    // and the caller's comparison fails. Because the script renames the finished file into place,
    // seeing it means all its lines are there.
    for (int i = 0; i < 1000 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(record);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  fs::path folder;
  fs::path record;
};

TEST_F(ScoringGuideRateTest, FiveStarsOpenTheStorePage) {
  auto manager = Create();
  ShowAds(*manager, 4);
  manager->onRequestRateUs(5);
  EXPECT_EQ(RecordedArgs(), (std::vector<std::string>{"https://store.example/app?id=gobble"}));
  EXPECT_EQ(manager->stateCode(), SGM::Finished);
}

TEST_F(ScoringGuideRateTest, FourStarsOpenAMailToTheSupportAddress) {
  auto manager = Create();
  // No advertisement was shown before, so a rating is accepted even when the prompt is not due.
  manager->onRequestRateUs(4);
  EXPECT_EQ(RecordedArgs(), (std::vector<std::string>{"mailto:help@gobble.example?subject="}));
  EXPECT_EQ(manager->stateCode(), SGM::Finished);
}

TEST_F(ScoringGuideRateTest, AfterARatingNoAdvertisementAsksAgain) {
  auto manager = Create();
  ShowAds(*manager, 4);
  manager->onRequestRateUs(1);
  // The result is dropped on purpose; the call waits for the detached script to finish, which
  // could otherwise still be writing while TearDown() removes its folder.
  RecordedArgs();

  ShowAds(*manager, 10);

  EXPECT_EQ(manager->stateCode(), SGM::Finished);
  EXPECT_FALSE(manager->onRequestReady());
  // The count goes on after a rating, 4 + 10 = 14; it is the Finished state that keeps the prompt
  // away.
  EXPECT_EQ(manager->currentNumber(), 14);
}

TEST_F(ScoringGuideTest, RatingWithoutAConfiguredAddressOnlyWarns) {
  LogRecorder log;
  auto manager = Create({});
  // Five stars look for the store page and three for the mail address, so the two calls give one
  // warning each. The second is still handled although the first has already set Finished.
  manager->onRequestRateUs(5);
  manager->onRequestRateUs(3);
  EXPECT_EQ(log.Lines(engine::LogLevel::Warning),
            (std::vector<std::string>{"[ScoreGuide] no store page configured (scoring.link-url)",
                                      "[ScoreGuide] no support address configured (scoring.link-email)"}));
  EXPECT_EQ(manager->stateCode(), SGM::Finished);
}

}  // namespace
