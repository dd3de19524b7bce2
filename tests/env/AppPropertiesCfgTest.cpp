/*
 * Checks how app properties are filled from the "default" block of a JSON config asset. Create
 * writes that asset and then runs AppPropertiesCfg on the shared environment, so the asset must be
 * in place before the properties are built. The last test takes the other route,
 * Env::GetProperties, which treats some members differently.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "EnvTestSupport.h"
#include "engine/platform/Device.h"
#include "env/AppPropertiesCfg.h"
#include "env/Env.h"
#include "env/IEnvironment.h"

class AppPropertiesCfgTest : public EnvFixture {
 protected:
  AppProperties Create(const std::string& defaults) {
    // The argument must be a whole JSON object, as it is pasted in unquoted as the value of
    // "default".
    assets.Write("Config/AppMulti", R"({"default": )" + defaults + "}");
    return AppPropertiesCfg().CreateAppProperties(*Env::sharedInstance());
  }
};

TEST_F(AppPropertiesCfgTest, RedGiftMembersAreNullWithoutTheirKeysNotTheirConstructorValues) {
  const AppProperties fresh;
  // Makes sure the constructor value is not null, or the null expected below would prove nothing.
  ASSERT_EQ(fresh.providerAndroid, "84");

  const AppProperties properties = Create("{}");
  EXPECT_EQ(properties.providerAndroid, std::nullopt);
  EXPECT_EQ(properties.providerIos, std::nullopt);
  EXPECT_EQ(properties.gpvOptionGameId, std::nullopt);
  EXPECT_EQ(properties.gameServiceUrl, std::nullopt);
  // The channel type and the ads provider fall back to a default instead of null.
  EXPECT_EQ(properties.channelType, AppChannelType::demo);
  EXPECT_EQ(properties.adsProvider, 0);
  EXPECT_EQ(properties.applicationId, std::nullopt);
  EXPECT_EQ(properties.versionCode, std::nullopt);
}

TEST_F(AppPropertiesCfgTest, FillsConfiguredKeysAndDeviceFacts) {
  const AppProperties properties = Create(R"({
    "red-gift.provider-android": "12", "red-gift.provider-ios": "", "red-gift.gpv-game-id": "gid",
    "game.service-url": "https://game.example/api", "app-channel-type": "VARNEL", "app-provider-type": "4"})");
  EXPECT_EQ(properties.providerAndroid, "12");
  EXPECT_EQ(properties.providerIos, "");
  EXPECT_EQ(properties.gpvOptionGameId, "gid");
  EXPECT_EQ(properties.gameServiceUrl, "https://game.example/api");
  // The text is upper case in the config, so matching ignores case.
  EXPECT_EQ(properties.channelType, AppChannelType::varnel);
  EXPECT_EQ(properties.adsProvider, 4);
  EXPECT_EQ(properties.versionName, engine::Device::ApplicationVersion());
  EXPECT_EQ(properties.runtimePlatform, "windows");
}

TEST_F(AppPropertiesCfgTest, UnparsableEnumerationTextsKeepTheDefaultsInsteadOfStoppingStartUp) {
  // One text names no channel type and the other is a word where "4" above was a number; both fall
  // back without throwing.
  const AppProperties properties = Create(R"({"app-channel-type": "nowhere", "app-provider-type": "Applovin"})");
  EXPECT_EQ(properties.channelType, AppChannelType::demo);
  EXPECT_EQ(properties.adsProvider, 0);
}

TEST(AppPropertiesCfgPlatformTest, PlatformNames) {
  EXPECT_STREQ(AppPropertiesCfg::RuntimePlatformName(engine::RuntimePlatform::IPhone), "ios");
  EXPECT_STREQ(AppPropertiesCfg::RuntimePlatformName(engine::RuntimePlatform::Android), "android");
  EXPECT_STREQ(AppPropertiesCfg::RuntimePlatformName(engine::RuntimePlatform::Desktop), "windows");
}

TEST_F(AppPropertiesCfgTest, GetPropertiesFillsOnlyKeyedFieldsFromTheSharedEnvironment) {
  assets.Write("Config/AppMulti", R"({"default": {"game.service-url": "u", "red-gift.provider-ios": "x"}})");
  const AppProperties properties = Env::GetProperties<AppProperties>();
  EXPECT_EQ(properties.gameServiceUrl, "u");
  // Through CreateAppProperties the same config key does set this member, so the two routes are
  // not interchangeable.
  EXPECT_EQ(properties.providerIos, "85");  // no key on this field: left as constructed
}
