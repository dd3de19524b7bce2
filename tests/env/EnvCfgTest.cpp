/*
 * Checks how EnvCfg turns platform, build kind, manifest meta-data, environment variables and iOS
 * flags into the ordered list of active profiles: channel, build type and sometimes a server type.
 * Most tests pass a hand-made ProfileInputs, so that another platform can be simulated on the
 * machine running them. GetProfiles also stores the chosen channel and build type in statics,
 * which is why ChannelType and BuildType are read only after a call. The last test uses the
 * overload that takes its inputs from the real device.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "EnvTestSupport.h"
#include "engine/platform/Device.h"
#include "env/EnvCfg.h"
#include "env/ProfileInputs.h"
#include "env/ZubIosEnv.h"
#include "runtime/AndroidUtils.h"

using engine::RuntimePlatform;
using Profiles = std::vector<std::string>;

namespace {

// The lambda holds its own copy of the map, because the inputs outlive this function and its
// parameter. A key that is not in the map yields nullopt, which differs from a key with empty
// text. The iOS flag answers false until a test replaces it.
ProfileInputs Build(RuntimePlatform platform, std::map<std::string, std::string> metaData, bool dev = false) {
  ProfileInputs inputs;
  inputs.platform = platform;
  inputs.developmentBuild = dev;
  inputs.metaData = [metaData](const std::string& key) -> std::optional<std::string> {
    auto it = metaData.find(key);
    if (it == metaData.end()) return std::nullopt;
    return it->second;
  };
  inputs.iosFlag = [](const std::string&) { return false; };
  return inputs;
}

// The demo and debug arguments should have no effect while the first argument is false. Tests that
// expect release from this helper prove that for the build type.
Profiles Computed(const ProfileInputs& inputs) {
  return EnvCfg::GetProfiles(false, AppChannelType::demo, AppBuildType::debug, inputs);
}

}  // namespace

// The start-environment line lists the whole process environment; keep it off stderr.
class EnvCfgTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetStderrEnabled(false); }
  // The switch is global, so leaving it off would silence later tests in the same process.
  void TearDown() override { engine::Log::SetStderrEnabled(true); }
};

TEST_F(EnvCfgTest, ChannelComesFromManifestMetaDataAndFallsBackToDemo) {
  struct Case {
    std::optional<std::string> sdkType;
    const char* channel;
    AppChannelType member;
  };
  // A channel may be given by number or by name in either case: "2", "teskar" and "TESKAR" all
  // select teskar. A number without a channel, such as "5", an unknown word, an empty text and an
  // absent entry all end at demo.
  const Case cases[] = {
      {"2", "teskar", AppChannelType::teskar},      {"teskar", "teskar", AppChannelType::teskar},
      {"TESKAR", "teskar", AppChannelType::teskar}, {"100", "ios", AppChannelType::ios},
      {"5", "demo", AppChannelType::demo},          {"abc", "demo", AppChannelType::demo},
      {"", "demo", AppChannelType::demo},           {std::nullopt, "demo", AppChannelType::demo},
  };
  for (const auto& c : cases) {
    std::map<std::string, std::string> metaData;
    if (c.sdkType) metaData[EnvCfg::kChannelMetaData] = *c.sdkType;
    EXPECT_EQ(Computed(Build(RuntimePlatform::Android, metaData)), (Profiles{c.channel, "release"}))
        << c.sdkType.value_or("(absent)");
    EXPECT_EQ(EnvCfg::ChannelType(), c.member);
  }
}

TEST_F(EnvCfgTest, DevelopmentBuildSelectsDebugAndAnyOtherBuildRelease) {
  EXPECT_EQ(Computed(Build(RuntimePlatform::Desktop, {}, true)), (Profiles{"demo", "debug"}));
  EXPECT_EQ(EnvCfg::BuildType(), AppBuildType::debug);
  EXPECT_EQ(Computed(Build(RuntimePlatform::Desktop, {}, false)), (Profiles{"demo", "release"}));
  EXPECT_EQ(EnvCfg::BuildType(), AppBuildType::release);
}

TEST_F(EnvCfgTest, ServerTypeMetaDataAddsAThirdProfileOnAndroidOnly) {
  struct Case {
    RuntimePlatform platform;
    const char* serverType;
    Profiles expected;
  };
  // A server type made only of blanks counts as none, so no blank profile name gets into the list.
  // The Desktop row still gets lumoa from channel "1": the platform check applies to the server
  // type, not to the channel lookup.
  const Case cases[] = {
      {RuntimePlatform::Android, "server_a", {"lumoa", "release", "server_a"}},
      {RuntimePlatform::Android, " \t ", {"lumoa", "release"}},
      {RuntimePlatform::Android, "", {"lumoa", "release"}},
      {RuntimePlatform::Desktop, "server_a", {"lumoa", "release"}},
  };
  for (const auto& c : cases) {
    auto inputs = Build(c.platform, {{EnvCfg::kChannelMetaData, "1"}, {EnvCfg::kServerTypeMetaData, c.serverType}});
    EXPECT_EQ(Computed(inputs), c.expected) << "'" << c.serverType << "'";
  }
}

TEST_F(EnvCfgTest, IosTestServerFromEnvironmentVariableOrBuildFlag) {
  auto byVariable = Build(RuntimePlatform::IPhone, {{EnvCfg::kServerTypeMetaData, "server_a"}});
  // The variable's presence is what counts, since its value here is empty. The server_a meta-data
  // set above must be ignored on iPhone, otherwise it would appear in place of server_test or
  // beside it.
  byVariable.environmentVariables = {{"HOME", "/home/x"}, {EnvCfg::kServerTypeTestVariable, ""}};
  EXPECT_EQ(Computed(byVariable), (Profiles{"demo", "release", "server_test"}));

  auto byFlag = Build(RuntimePlatform::IPhone, {});
  byFlag.iosFlag = [](const std::string& name) { return name == EnvCfg::kServerTypeTestFlag; };
  EXPECT_EQ(Computed(byFlag), (Profiles{"demo", "release", "server_test"}));

  auto neither = Build(RuntimePlatform::IPhone, {});
  EXPECT_EQ(Computed(neither), (Profiles{"demo", "release"}));

  // The same variable on Android adds no profile, even with a non-empty value.
  auto androidWithVariable = Build(RuntimePlatform::Android, {});
  androidWithVariable.environmentVariables = {{EnvCfg::kServerTypeTestVariable, "1"}};
  EXPECT_EQ(Computed(androidWithVariable), (Profiles{"demo", "release"}));
}

TEST_F(EnvCfgTest, CustomProfileUsesTheGivenTypesAndIgnoresTheBuild) {
  // The inputs alone would give teskar and debug, so the expected prenox and release can only come
  // from the arguments. The stored channel must follow the arguments as well.
  auto inputs = Build(RuntimePlatform::Android, {{EnvCfg::kChannelMetaData, "teskar"}}, true);
  EXPECT_EQ(EnvCfg::GetProfiles(true, AppChannelType::prenox, AppBuildType::release, inputs),
            (Profiles{"prenox", "release"}));
  EXPECT_EQ(EnvCfg::ChannelType(), AppChannelType::prenox);
}

TEST_F(EnvCfgTest, LogsTheStartEnvironmentWithoutCredentialsAndTheChosenTypes) {
  auto inputs = Build(RuntimePlatform::Android, {{EnvCfg::kServerTypeMetaData, "server_a"}});
  // Secrets hide under any name; only the harmless variables show their values.
  inputs.environmentVariables = {
      {"LANG", "C"},
      {"LC_ALL", "C.UTF-8"},
      {"HOME", "/home/ada"},
      {"XDG_DATA_HOME", "/home/ada/.local/share"},
      {"SDL_VIDEODRIVER", "offscreen"},
      {"DISPLAY", ":0"},
      {"WAYLAND_DISPLAY", "wayland-0"},
      {"GOBBLE_ASSETS", "/opt/gobble"},
      {"GOBBLE_API_TOKEN", "gobbleTok-1"},
      {"GITHUB_TOKEN", "ghp_notForLogs123"},
      {"DATABASE_URL", "postgres://app:hunter2@db/prod"},
      {"AWS_ACCESS_KEY_ID", "AKIAEXAMPLE"},
      {"GH_PAT", "ghp_pat"},
      {"SLACK_WEBHOOK_URL", "https://hooks.slack.com/T0/B0/x"},
      {"NPM_CONFIG__AUTH", "bnBtOnNlY3JldA=="},
      {"PATH", "/usr/bin"},
      {"EMPTY", ""},
  };
  LogRecorder log;
  Computed(inputs);
  std::vector<engine::LogLevel> levels;
  // Gathering the level of each matching line checks two things at once: the line is written
  // exactly once, and at Debug.
  for (const auto& message : log.Messages()) {
    if (message.text.rfind("[Env] startEnv", 0) == 0) levels.push_back(message.level);
  }
  // Variables are shown by a list of permitted names, not hidden by suspicious ones: PATH is
  // masked although nothing in its name hints at a secret. Sharing a prefix is not enough either,
  // as GOBBLE_ASSETS is shown and GOBBLE_API_TOKEN is not. EMPTY gets stars too, so the line does
  // not even reveal that a value is empty. The order is that of the input.
  EXPECT_EQ(log.FirstStartingWith("[Env] startEnv = "),
            "[Env] startEnv = [[LANG, C],[LC_ALL, C.UTF-8],[HOME, /home/ada],[XDG_DATA_HOME, /home/ada/.local/share],"
            "[SDL_VIDEODRIVER, offscreen],[DISPLAY, :0],[WAYLAND_DISPLAY, wayland-0],[GOBBLE_ASSETS, /opt/gobble],"
            "[GOBBLE_API_TOKEN, ****],[GITHUB_TOKEN, ****],[DATABASE_URL, ****],[AWS_ACCESS_KEY_ID, ****],"
            "[GH_PAT, ****],[SLACK_WEBHOOK_URL, ****],[NPM_CONFIG__AUTH, ****],[PATH, ****],[EMPTY, ****]]");
  EXPECT_EQ(levels, std::vector<engine::LogLevel>{engine::LogLevel::Debug});
  EXPECT_EQ(log.FirstStartingWith("[Env] channelType"),
            "[Env] channelType = demo, buildType = release, serverType = server_a");

  Computed(Build(RuntimePlatform::Desktop, {}));
  // The recorder still holds the first run's lines, so the newest one is taken from the back. A
  // missing server type is written as the word null.
  EXPECT_EQ(log.Lines().back(), "[Env] channelType = demo, buildType = release, serverType = null");
}

TEST_F(EnvCfgTest, DesktopBuildReadsNoMetaDataAndNoIosFlag) {
  LogRecorder log;
  EXPECT_EQ(zub::AndroidUtils::GetMetaDataValue(EnvCfg::kChannelMetaData), std::nullopt);
  EXPECT_FALSE(ZubIosEnv::GetBool("APP_SERVER_TYPE_TEST"));
  EXPECT_EQ(log.FirstStartingWith("[ZubIosEnv]"), "[ZubIosEnv] $APP_SERVER_TYPE_TEST = $False");

  const bool wasDev = engine::Device::IsDevelopmentBuild();
  engine::Device::SetDevelopmentBuild(true);
  // The arguments lumoa and release lose to the device: without meta-data the channel is demo, and
  // the switched development flag gives debug.
  EXPECT_EQ(EnvCfg::GetProfiles(false, AppChannelType::lumoa, AppBuildType::release), (Profiles{"demo", "debug"}));
  // The flag is process-wide and must be put back. EXPECT_EQ does not leave the function on a
  // mismatch, so this line is still reached.
  engine::Device::SetDevelopmentBuild(wasDev);
}
