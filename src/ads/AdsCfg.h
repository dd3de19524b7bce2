#pragma once
// Chooses the ads provider once at start-up from "ads-provider-type": a member name of
// AdsProvider in any letter case or its number; anything else, or nothing, means Noop.
// A provider without a service stops the start-up with "Not found AdsProvider {0}".
//
// The network provider gets its network from networkFactory: on the desktop that is the
// DesktopAdNetwork, set up from "ads.desktop-network.*"; a phone build installs its vendor
// SDK there. A run may override the configured provider (the command line's --ads).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/AdsProvider.h"

class AdNetworkSdk;
class AdsServiceLike;
class IEnvironment;

namespace zub {
class Context;
}  // namespace zub

class AdsCfg {
 public:
  static constexpr const char* PropertyKey = "ads-provider-type";

  using NetworkFactory = std::function<std::shared_ptr<AdNetworkSdk>(const IEnvironment& environment)>;

  // Set by start-up before Initialize().
  std::shared_ptr<IEnvironment> env;
  // Kept for the start-up's sake; the choice does not depend on it.
  zub::Context* applicationContext = nullptr;

  // Logs "[Ads] using provider: {0}" and creates the service. Throws std::runtime_error for a
  // provider without a service or bad network settings, std::logic_error when env was not set.
  void Initialize();

  const std::shared_ptr<AdsServiceLike>& adsService() const { return _adsService; }
  // The created service's class name, for logs and checks; empty before Initialize().
  const std::string& adsServiceType() const { return _adsServiceType; }

  static AdsProvider ParseProvider(const std::optional<std::string>& value);
  // A new, not yet injected service for the provider; throws as Initialize() does.
  static std::shared_ptr<AdsServiceLike> CreateService(AdsProvider provider, const IEnvironment& environment);

  // Until reset, every start-up of the run in use (engine/Engine.h) uses this provider
  // whatever the configuration says.
  static void OverrideProvider(std::optional<AdsProvider> provider);
  static std::optional<AdsProvider> providerOverride();

  // The network of the network provider in the run in use; the desktop ad network unless
  // replaced.
  static void SetNetworkFactory(NetworkFactory factory);
  static std::shared_ptr<AdNetworkSdk> CreateDesktopNetwork(const IEnvironment& environment);

 private:
  std::shared_ptr<AdsServiceLike> _adsService;
  std::string _adsServiceType;
};
