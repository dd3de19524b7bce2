/*
 * Fills the record in two passes: first the keyed fields through Env::GetProperties, then members
 * read by key from the resolver or taken from the device.
 */
#include "env/AppPropertiesCfg.h"

#include "engine/platform/Device.h"
#include "env/Env.h"

AppProperties AppPropertiesCfg::CreateAppProperties(const IPropertyResolver& environment) const {
  AppProperties properties = Env::GetProperties<AppProperties>(environment);
  properties.providerAndroid = environment.GetProperty(kProviderAndroidKey);
  properties.providerIos = environment.GetProperty(kProviderIosKey);
  properties.gpvOptionGameId = environment.GetProperty(kGpvGameIdKey);
  properties.runtimePlatform = RuntimePlatformName(engine::Device::GetPlatform());
  properties.versionName = engine::Device::ApplicationVersion();
  return properties;
}

const char* AppPropertiesCfg::RuntimePlatformName(engine::RuntimePlatform platform) {
  switch (platform) {
    case engine::RuntimePlatform::IPhone:
      return "ios";
    case engine::RuntimePlatform::Android:
      return "android";
    // Leaves the switch for the shared return below, so a value outside the three enumerators also
    // gives "windows".
    case engine::RuntimePlatform::Desktop:
      break;
  }
  return "windows";
}
