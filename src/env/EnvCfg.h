#pragma once
// Which configuration profiles the running build selects, lowest precedence first:
// channel (manifest meta-data "zorbit.sdk-type"), build type (development flag), then an
// optional server type (meta-data "app.server-type" on Android; "server_test" on iOS
// builds marked for the test server).

#include <string>
#include <vector>

#include "env/AppBuildType.h"
#include "env/AppChannelType.h"

struct ProfileInputs;

class EnvCfg {
 public:
  static constexpr const char* kChannelMetaData = "zorbit.sdk-type";
  static constexpr const char* kServerTypeMetaData = "app.server-type";
  static constexpr const char* kServerTypeTestVariable = "app.server-type-test";
  static constexpr const char* kServerTypeTestFlag = "APP_SERVER_TYPE_TEST";
  static constexpr const char* kServerTestProfile = "server_test";

  // What the last GetProfiles of the run in use (engine/Engine.h) used.
  static AppChannelType ChannelType();
  static AppBuildType BuildType();

  // With customProfile false the channel and build type come from the build and the two
  // type arguments are ignored. An unknown channel silently selects demo.
  static std::vector<std::string> GetProfiles(bool customProfile, AppChannelType channelType, AppBuildType buildType);
  static std::vector<std::string> GetProfiles(bool customProfile, AppChannelType channelType, AppBuildType buildType,
                                              const ProfileInputs& inputs);
};
