/*
 * Works out the ordered profile list of the running build. The three-argument GetProfiles gathers
 * the device's facts and passes them to the four-argument one, which makes every decision from its
 * arguments and can therefore be run with made-up inputs. Each call also replaces the stored
 * choice that ChannelType() and BuildType() return.
 */
#include "env/EnvCfg.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/log/Log.h"
#include "engine/services/Services.h"
#include "env/CredentialKeys.h"
#include "env/ProfileInputs.h"
#include "util/CollectionUtils.h"
#include "util/ObjectUtils.h"

namespace {

// Absent, empty and all-whitespace texts count as blank; all_of is true for an empty range.
bool IsBlank(const std::optional<std::string>& text) {
  return !text ||
         std::all_of(text->begin(), text->end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

// Calling an empty std::function throws, so inputs without a metaData function read as nothing
// configured.
std::optional<std::string> MetaData(const ProfileInputs& inputs, const std::string& key) {
  return inputs.metaData ? inputs.metaData(key) : std::nullopt;
}

// The process environment can carry the host's own tokens and passwords under any name;
// only the values of an allow-list of harmless variables are shown.
std::string EnvironmentText(const ProfileInputs::Variables& variables) {
  // Masks into a copy, since the caller still tests the original variables. Names stay visible.
  ProfileInputs::Variables shown;
  shown.reserve(variables.size());
  for (const auto& [name, value] : variables) shown.emplace_back(name, CredentialKeys::VariableForLog(name, value));
  return zub::CollectionUtils::ToString(shown, ",");
}

// Presence alone counts: a variable set to "0" or to nothing is still found.
bool HasVariable(const ProfileInputs::Variables& variables, const std::string& name) {
  return std::any_of(variables.begin(), variables.end(), [&](const auto& entry) { return entry.first == name; });
}

struct ProfileChoice {
  AppChannelType channelType = AppChannelType::demo;
  AppBuildType buildType = AppBuildType::debug;
};

ProfileChoice& Chosen() { return engine::Services::Require("EnvCfg").Get<ProfileChoice>(); }

}  // namespace

AppChannelType EnvCfg::ChannelType() { return Chosen().channelType; }
AppBuildType EnvCfg::BuildType() { return Chosen().buildType; }

std::vector<std::string> EnvCfg::GetProfiles(bool customProfile, AppChannelType channelType, AppBuildType buildType) {
  return GetProfiles(customProfile, channelType, buildType, ProfileInputs::FromDevice());
}

std::vector<std::string> EnvCfg::GetProfiles(bool customProfile, AppChannelType channelType, AppBuildType buildType,
                                             const ProfileInputs& inputs) {
  if (!customProfile) {
    std::optional<std::string> channelText = MetaData(inputs, kChannelMetaData);
    channelType = AppChannelType::demo;
    if (channelText && !zub::EnumUtils::TryParse(zub::Value(*channelText), channelType)) {
      // Set again so that the result does not depend on what a failed TryParse left in its output
      // argument.
      channelType = AppChannelType::demo;
    }
    buildType = inputs.developmentBuild ? AppBuildType::debug : AppBuildType::release;
  }
  // Recorded for custom profiles too, so the getters match the returned list.
  Chosen() = {channelType, buildType};

  std::optional<std::string> serverType;
  if (inputs.platform == engine::RuntimePlatform::Android) serverType = MetaData(inputs, kServerTypeMetaData);
  // Debug level: the whole environment is for a developer who asked for it, not for every launch.
  engine::Log::Debug("[Env] startEnv = " + EnvironmentText(inputs.environmentVariables));
  if (inputs.platform == engine::RuntimePlatform::IPhone) {
    // One mark is enough. The flag is asked for only when the variable is absent, and a missing
    // iosFlag function counts as unmarked.
    const bool testServer = HasVariable(inputs.environmentVariables, kServerTypeTestVariable) ||
                            (inputs.iosFlag && inputs.iosFlag(kServerTypeTestFlag));
    if (testServer) serverType = kServerTestProfile;
  }

  const std::string channelName = zub::EnumUtils::GetName(channelType);
  const std::string buildName = zub::EnumUtils::GetName(buildType);
  // The order is the precedence, as Env puts later profiles ahead. A development iPhone build
  // marked for the test server, with no channel meta-data, gives "demo", "debug", "server_test".
  std::vector<std::string> profiles{channelName, buildName};
  // A blank server type adds no profile, leaving just the first two.
  if (!IsBlank(serverType)) profiles.push_back(*serverType);

  engine::Log::Info(fmt::format("[Env] channelType = {}, buildType = {}, serverType = {}", channelName, buildName,
                                zub::ObjectUtils::NullSafeToString(serverType)));
  return profiles;
}
