// A deployment with every credential filled in: the attribution and analytics services get
// what they need, and no key or token reaches the log, the event trace or analytics.jsonl.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ads/AdNetworkSdk.h"
#include "ads/AdsServiceLike.h"
#include "ads/ApplovinAdsService.h"
#include "app/EventTrace.h"
#include "core/AppEventType.h"
#include "engine/log/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Paths.h"
#include "env/CredentialKeys.h"
#include "support/LogRecorder.h"
#include "support/TempFolder.h"
#include "support/TestGame.h"
#include "track/AnalyticsJournal.h"

namespace {

// A missing file gives an empty string, in which no secret can be found; the test therefore also
// checks that the texts have content.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Gives each test its own copy of the assets in which every credential of the default section has
// a unique made-up value, and points the process at that copy and at a fresh data folder. The
// environment variable and the data folder are process-wide, so TearDown sets both back.
class OutsideServicesCredentialsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* assets = std::getenv("GOBBLE_ASSETS");
    _assets = assets ? assets : "assets";
    std::filesystem::copy(_assets, folder.Path() / "assets", std::filesystem::copy_options::recursive);
    const auto appMulti = folder.Path() / "assets" / "Config" / "AppMulti.json";
    nlohmann::ordered_json config = nlohmann::ordered_json::parse(ReadAll(appMulti));
    int n = 0;
    for (auto& [key, value] : config["default"].items()) {
      if (!CredentialKeys::IsCredentialKey(key)) continue;
      ++n;
      // The running number appears twice, so the third value is "zq3x9003". Each value is
      // distinct, so a failure shows which credential got out, and odd enough not to occur by
      // chance.
      const std::string secret = "zq" + std::to_string(n) + "x" + std::to_string(9000 + n);
      value = secret;
      secrets.push_back(secret);
    }
    // The unnamed stream is closed at the end of this statement, so the file is complete before a
    // game reads it.
    std::ofstream(appMulti) << config.dump(2);

    setenv("GOBBLE_ASSETS", (folder.Path() / "assets").c_str(), 1);
    engine::Paths::SetDataDir(folder.Path() / "data");
    // The device id is cached in the process and has to be dropped when the data folder changes,
    // or the id from the folder before would stay in use.
    engine::Device::ResetDeviceIdCache();
  }
  void TearDown() override {
    engine::Paths::SetDataDir({});
    engine::Device::ResetDeviceIdCache();
    // If the variable was not set at first, it is left holding the default "assets".
    setenv("GOBBLE_ASSETS", _assets.c_str(), 1);
  }

  TempFolder folder;
  std::vector<std::string> secrets;
  LogRecorder log{true};

 private:
  std::string _assets;
};

TEST_F(OutsideServicesCredentialsTest, NoKeyOrTokenAppearsInTheLogTheTraceOrTheAnalytics) {
  // Also makes sure that the search at the end has something to look for. Adding a credential to
  // the default section, or changing what counts as one, changes this number.
  ASSERT_EQ(secrets.size(), 37u);  // three service credentials and 34 event tokens
  {
    // The journal and the trace belong to the game's run.
    TestGame game(3, AdsProvider::Applovin, [&] {
      AnalyticsJournal::SetDefaultPath(folder.Path() / "data" / AnalyticsJournal::kFileName);
      // A failed ASSERT inside a lambda leaves only the lambda, and the test goes on; the check
      // below that the trace is not empty would then fail too.
      ASSERT_TRUE(EventTrace::Open((folder.Path() / "trace.jsonl").string()));
    });
    game.OpenGame(1);
    game.StartGame(1);
    game.StepSeconds(1);  // the ad network is up: attribution starts
    game.Dispatch(AppEventType::StartViewOpen);
    game.Dispatch(AppEventType::GameReview);
    game.Dispatch(AppEventType::SlotRewarded);
    game.StepSeconds(1);
  }  // the trace is flushed as its engine goes

  // Read only after the game is gone, because its end brings the trace to the file.
  const std::string analytics = ReadAll(folder.Path() / "data" / AnalyticsJournal::kFileName);
  const std::string trace = ReadAll(folder.Path() / "trace.jsonl");
  // The services were reached, tokens found and sent.
  EXPECT_NE(analytics.find(R"("sdk":"attribution","call":"start","appTokenSet":true)"), std::string::npos) << analytics;
  // Events are journalled under readable names, and for tokens and keys the journal says only
  // whether they are set.
  EXPECT_NE(analytics.find(R"("sdk":"attribution","call":"track","event":"revive")"), std::string::npos) << analytics;
  EXPECT_NE(analytics.find(R"("sdk":"attribution","call":"track","event":"mission_1_start")"), std::string::npos);
  EXPECT_NE(analytics.find(R"("appKeySet":true,"channel":"demo")"), std::string::npos) << analytics;
  EXPECT_NE(analytics.find(R"("call":"login")"), std::string::npos);
  EXPECT_NE(analytics.find(R"("call":"stop")"), std::string::npos);
  // Without these two checks an empty trace or log would pass the search below.
  ASSERT_FALSE(trace.empty());
  ASSERT_NE(log.Size(), 0u);
  for (const std::string& secret : secrets) {
    EXPECT_EQ(analytics.find(secret), std::string::npos) << secret;
    EXPECT_EQ(trace.find(secret), std::string::npos) << secret;
    EXPECT_FALSE(log.AnyContains(secret)) << secret;
  }
}

}  // namespace
