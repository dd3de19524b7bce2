#include "ads/AdsCfg.h"

#include <fmt/format.h>

#include <stdexcept>
#include <typeinfo>

#include "ads/NoopAdsService.h"
#include "engine/log/Log.h"
#include "env/IEnvironment.h"
#include "util/EnumUtils.h"
#include "util/TypeName.h"
#include "util/Value.h"

void AdsCfg::Initialize() {
  if (!env) throw std::logic_error("AdsCfg: env is not set");
  const AdsProvider provider = ParseProvider(env->GetProperty(std::string(PropertyKey)));
  engine::Log::Info(fmt::format("[Ads] using provider: {0}", zub::EnumUtils::GetName(provider)));
  _adsService = CreateService(provider);
  const AdsServiceLike& service = *_adsService;
  _adsServiceType = zub::ShortTypeName(typeid(service));
}

AdsProvider AdsCfg::ParseProvider(const std::optional<std::string>& value) {
  if (!value) return AdsProvider::Noop;
  return zub::EnumUtils::Parse(zub::Value(*value), AdsProvider::Noop);
}

std::shared_ptr<AdsServiceLike> AdsCfg::CreateService(AdsProvider provider) {
  switch (provider) {
    case AdsProvider::Noop:
      return std::make_shared<NoopAdsService>();
    case AdsProvider::Demo:
    case AdsProvider::Applovin:
    case AdsProvider::TopOn:
    case AdsProvider::Gdt:
      break;
  }
  throw std::runtime_error(fmt::format("Not found AdsProvider {0}", zub::EnumUtils::GetName(provider)));
}
