/*
 * Checks how AdsCfg turns a configured value into a provider and the provider into an ads service.
 * Parsing is tested on its own by table; the other tests prepare an AdsCfg, call Initialize() and
 * look at the service, its type name and the log, or at the exception. The provider override and
 * the network factory belong to the class and not to one AdsCfg, so a test that sets either one
 * puts it back before it ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/AdsCfg.h"
#include "ads/AdsServiceLike.h"
#include "ads/AdsTestSupport.h"
#include "ads/ApplovinAdsService.h"
#include "ads/DemoAdsService.h"
#include "ads/DesktopAdNetworkSettings.h"
#include "ads/FakeAdNetwork.h"
#include "ads/NoopAdsService.h"
#include "engine/log/Log.h"
#include "support/LogRecorder.h"

namespace {

struct ChoiceCase {
  std::optional<std::string> value;
  AdsProvider expected;
};

class ProviderChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ProviderChoiceTest, ParsesByNameInAnyCaseOrByNumberAndFallsBackToNoop) {
  EXPECT_EQ(AdsCfg::ParseProvider(GetParam().value), GetParam().expected);
}

// The numbers 0 to 4 select the same providers as the names. A number outside that range such as 7
// or -1, an unknown name, an empty value and an absent one must give Noop and not fail.
INSTANTIATE_TEST_SUITE_P(Values, ProviderChoiceTest,
                         ::testing::Values(ChoiceCase{"Noop", AdsProvider::Noop}, ChoiceCase{"0", AdsProvider::Noop},
                                           ChoiceCase{"Demo", AdsProvider::Demo}, ChoiceCase{"demo", AdsProvider::Demo},
                                           ChoiceCase{"1", AdsProvider::Demo}, ChoiceCase{"TOPON", AdsProvider::TopOn},
                                           ChoiceCase{"2", AdsProvider::TopOn}, ChoiceCase{"gdt", AdsProvider::Gdt},
                                           ChoiceCase{"3", AdsProvider::Gdt},
                                           ChoiceCase{"applovin", AdsProvider::Applovin},
                                           ChoiceCase{"4", AdsProvider::Applovin}, ChoiceCase{"7", AdsProvider::Noop},
                                           ChoiceCase{"-1", AdsProvider::Noop}, ChoiceCase{"xyz", AdsProvider::Noop},
                                           ChoiceCase{"", AdsProvider::Noop},
                                           ChoiceCase{std::nullopt, AdsProvider::Noop}));

class AdsCfgTest : public ::testing::Test {
 protected:
  // An empty optional leaves the key out of the environment, which is a different case from a key
  // with an empty value.
  AdsCfg Configured(std::optional<std::string> value) {
    auto environment = std::make_shared<MapEnvironment>();
    if (value) environment->values[AdsCfg::PropertyKey] = *value;
    AdsCfg cfg;
    cfg.env = environment;
    return cfg;
  }

  LogRecorder log{true};
};

TEST_F(AdsCfgTest, NoopProvidersCreateTheNoopServiceAndLogTheChoice) {
  for (const std::optional<std::string>& value :
       {std::optional<std::string>("noop"), std::optional<std::string>("9"), std::optional<std::string>()}) {
    log.Clear();
    AdsCfg cfg = Configured(value);
    cfg.Initialize();

    ASSERT_NE(cfg.adsService(), nullptr);
    EXPECT_NE(dynamic_cast<NoopAdsService*>(cfg.adsService().get()), nullptr);
    EXPECT_EQ(cfg.adsServiceType(), "NoopAdsService");
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"[Ads] using provider: Noop"});
  }
}

// The provider is logged before the service is made, so the log line is there even though
// Initialize() throws. A failed start leaves adsService() null.
TEST_F(AdsCfgTest, ProvidersWithoutAServiceStopTheStartUpWithTheirName) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"TopOn", "TopOn"}, {"2", "TopOn"}, {"Gdt", "Gdt"}, {"3", "Gdt"}};
  for (const auto& [value, name] : cases) {
    log.Clear();
    AdsCfg cfg = Configured(value);
    try {
      cfg.Initialize();
      ADD_FAILURE() << value << " was accepted";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()), "Not found AdsProvider " + name);
    }
    EXPECT_EQ(cfg.adsService(), nullptr) << value;
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"[Ads] using provider: " + name});
  }
}

TEST_F(AdsCfgTest, DemoAndTheNetworkProviderGetTheirServicesAndTheNetworkComesFromTheFactory) {
  std::vector<const IEnvironment*> asked;
  // The factory captures a local vector by reference, so it has to be unset before the test
  // returns.
  AdsCfg::SetNetworkFactory([&](const IEnvironment& environment) {
    asked.push_back(&environment);
    return std::make_shared<FakeAdNetwork>();
  });
  AdsCfg demo = Configured("demo");
  demo.Initialize();
  EXPECT_NE(dynamic_cast<DemoAdsService*>(demo.adsService().get()), nullptr);
  EXPECT_EQ(demo.adsServiceType(), "DemoAdsService");
  EXPECT_TRUE(asked.empty());

  AdsCfg network = Configured("4");
  network.Initialize();
  EXPECT_NE(dynamic_cast<ApplovinAdsService*>(network.adsService().get()), nullptr);
  EXPECT_EQ(network.adsServiceType(), "ApplovinAdsService");
  // Compares addresses: the factory must be handed the configuration's own environment, and just
  // once.
  EXPECT_EQ(asked, std::vector<const IEnvironment*>{network.env.get()});
  AdsCfg::SetNetworkFactory(nullptr);
}

TEST_F(AdsCfgTest, AnOverrideBeatsTheConfigurationUntilReset) {
  // Set on the class, so it applies to an AdsCfg made afterwards; passing nullopt below brings the
  // configured value back into use.
  AdsCfg::OverrideProvider(AdsProvider::Demo);
  AdsCfg overridden = Configured("Noop");
  overridden.Initialize();
  EXPECT_EQ(overridden.adsServiceType(), "DemoAdsService");
  EXPECT_EQ(log.Lines().front(), "[Ads] using provider: Demo");

  AdsCfg::OverrideProvider(std::nullopt);
  AdsCfg configured = Configured("Noop");
  configured.Initialize();
  EXPECT_EQ(configured.adsServiceType(), "NoopAdsService");
}

TEST_F(AdsCfgTest, BadDesktopNetworkSettingsStopTheStartUpNamingTheKey) {
  AdsCfg cfg = Configured("Applovin");
  // Configured() put a MapEnvironment there, which makes this downcast valid. The bad value has to
  // be in place before Initialize(), which rejects it.
  std::static_pointer_cast<MapEnvironment>(cfg.env)->values[DesktopAdNetworkSettings::kFillRateKey] = "1.5";
  try {
    cfg.Initialize();
    ADD_FAILURE() << "a fill rate of 1.5 was accepted";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("ads.desktop-network.fill-rate"), std::string::npos) << error.what();
  }
  EXPECT_EQ(cfg.adsService(), nullptr);
}

// A missing environment is told apart from a missing value: a missing value gives Noop, as tested
// above, while this throws logic_error and creates no service.
TEST_F(AdsCfgTest, AnUnsetEnvironmentIsAnErrorNotASilentNoop) {
  AdsCfg cfg;
  EXPECT_THROW(cfg.Initialize(), std::logic_error);
  EXPECT_EQ(cfg.adsService(), nullptr);
}

}  // namespace
