/*
 * Ties the members of the settings record to their names and, for three of them, to the
 * configuration keys they are filled from. Env::GetProperties walks this table and skips a field
 * whose key is empty.
 */
#include "env/AppProperties.h"

const zub::Fields<AppProperties>& AppProperties::Describe() {
  // Built on the first call and shared by later ones, so the returned reference stays valid.
  static const zub::Fields<AppProperties> fields{
      zub::Field("channelType", &AppProperties::channelType, std::nullopt, "app-channel-type"),
      zub::Field("adsProvider", &AppProperties::adsProvider, std::nullopt, "app-provider-type"),
      zub::Field("providerAndroid", &AppProperties::providerAndroid),
      zub::Field("providerIos", &AppProperties::providerIos),
      zub::Field("applicationId", &AppProperties::applicationId),
      zub::Field("gpvOptionGameId", &AppProperties::gpvOptionGameId),
      zub::Field("runtimePlatform", &AppProperties::runtimePlatform),
      zub::Field("versionName", &AppProperties::versionName),
      zub::Field("versionCode", &AppProperties::versionCode),
      zub::Field("gameServiceUrl", &AppProperties::gameServiceUrl, std::nullopt, "game.service-url"),
  };
  return fields;
}
