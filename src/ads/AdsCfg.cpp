/*
 * Turns the run's override or the configured property into one ads service. Initialize looks at
 * the override first, reads the property only without one, and hands the result to CreateService,
 * which asks the run's network factory for a network when the provider needs one. Override and
 * factory sit in one record per run, so the static setters affect Initialize only when they are
 * called before it.
 */
#include "ads/AdsCfg.h"

#include <fmt/format.h>

#include <stdexcept>
#include <typeinfo>

#include "ads/ApplovinAdsService.h"
#include "ads/DemoAdsService.h"
#include "ads/DesktopAdNetwork.h"
#include "ads/DesktopAdNetworkSettings.h"
#include "ads/NoopAdsService.h"
#include "engine/log/Log.h"
#include "engine/services/Services.h"
#include "env/IEnvironment.h"
#include "util/EnumUtils.h"
#include "util/TypeName.h"
#include "util/Value.h"

namespace {

// What the run chose, kept with its engine (engine/Engine.h) so that two runs choose apart.
struct AdsRunChoice {
  std::optional<AdsProvider> provider;
  AdsCfg::NetworkFactory factory = &AdsCfg::CreateDesktopNetwork;
};

AdsRunChoice& Choice() { return engine::Services::Require("AdsCfg").Get<AdsRunChoice>(); }
std::optional<AdsProvider>& Override() { return Choice().provider; }
AdsCfg::NetworkFactory& Factory() { return Choice().factory; }

}  // namespace

void AdsCfg::Initialize() {
  if (!env) throw std::logic_error("AdsCfg: env is not set");
  const std::optional<AdsProvider> chosen = Override();
  // The test is whether an override is present, not which one it is, so an override of Noop also
  // wins and the property is then not read.
  const AdsProvider provider = chosen ? *chosen : ParseProvider(env->GetProperty(std::string(PropertyKey)));
  engine::Log::Info(fmt::format("[Ads] using provider: {0}", zub::EnumUtils::GetName(provider)));
  if (chosen) engine::Log::Info("[Ads] provider chosen for this run, not by the configuration");
  _adsService = CreateService(provider, *env);
  // typeid on a reference to a polymorphic class gives the class of the object itself, so the name
  // is that of the created service and not AdsServiceLike.
  const AdsServiceLike& service = *_adsService;
  _adsServiceType = zub::ShortTypeName(typeid(service));
}

AdsProvider AdsCfg::ParseProvider(const std::optional<std::string>& value) {
  if (!value) return AdsProvider::Noop;
  return zub::EnumUtils::Parse(zub::Value(*value), AdsProvider::Noop);
}

std::shared_ptr<AdsServiceLike> AdsCfg::CreateService(AdsProvider provider, const IEnvironment& environment) {
  switch (provider) {
    case AdsProvider::Noop:
      return std::make_shared<NoopAdsService>();
    case AdsProvider::Demo:
      return std::make_shared<DemoAdsService>();
    case AdsProvider::Applovin: {
      const NetworkFactory& factory = Factory();
      // An empty factory and a factory that returns null end alike in the throw below, so the
      // service never starts with a null network.
      std::shared_ptr<AdNetworkSdk> network = factory ? factory(environment) : nullptr;
      if (!network) throw std::runtime_error("no ad network for the Applovin provider");
      return std::make_shared<ApplovinAdsService>(std::move(network));
    }
    // Both are real members and parse as such, so they reach the throw below with their name in
    // the message, whereas unknown text has already become Noop in ParseProvider.
    case AdsProvider::TopOn:
    case AdsProvider::Gdt:
      break;
  }
  throw std::runtime_error(fmt::format("Not found AdsProvider {0}", zub::EnumUtils::GetName(provider)));
}

void AdsCfg::OverrideProvider(std::optional<AdsProvider> provider) { Override() = provider; }

std::optional<AdsProvider> AdsCfg::providerOverride() { return Override(); }

void AdsCfg::SetNetworkFactory(NetworkFactory factory) {
  // Passing an empty function restores the desktop default.
  Factory() = factory ? std::move(factory) : NetworkFactory(&AdsCfg::CreateDesktopNetwork);
}

std::shared_ptr<AdNetworkSdk> AdsCfg::CreateDesktopNetwork(const IEnvironment& environment) {
  return std::make_shared<DesktopAdNetwork>(DesktopAdNetworkSettings::FromEnvironment(environment));
}
