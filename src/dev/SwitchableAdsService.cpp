/*
 * Makes a new ads service, wires and starts it, and then puts it in the place of the current one.
 */
#include "dev/SwitchableAdsService.h"

#include <fmt/format.h>

#include <stdexcept>

#include "ads/AdsCfg.h"
#include "engine/log/Log.h"
#include "env/IEnvironment.h"
#include "util/EnumUtils.h"
#include "zub/InjectionBinder.h"

void SwitchableAdsService::Inject(zub::Injector& in) { _binder = &in.Binder(); }

void SwitchableAdsService::Switch(AdsProvider provider) {
  const std::string name = zub::EnumUtils::GetName(provider);
  if (!_binder) throw std::runtime_error("the ads service is not set up yet");
  std::shared_ptr<AdsServiceLike> service;
  // Failures to find the environment or to make the service both end as one runtime_error with the
  // provider's name.
  try {
    service = AdsCfg::CreateService(provider, *_binder->GetInstance<IEnvironment>());
  } catch (const std::exception& e) {
    throw std::runtime_error(fmt::format("the {0} ads provider cannot be made in this build ({1})", name, e.what()));
  }
  zub::Injector in(*_binder);
  service->Inject(in);
  service->PostConstruct();
  engine::Log::Info(fmt::format("[Ads] using provider: {0}", name));
  // The members change last, so a throw in any step above leaves the old service in use.
  _retired.push_back(std::move(_current));
  _current = std::move(service);
  _provider = provider;
}
