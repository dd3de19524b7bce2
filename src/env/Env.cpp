/*
 * Builds the environment from configuration resources and keeps one shared instance beside the
 * settings it is built from. The profiles and the mode must be set before the first
 * sharedInstance(), which calls NewInstance() to stack the sources, record the profiles, register
 * the credentials and log the dump. The default source is added first and each profile is then put
 * in front, so a later profile stands ahead of an earlier one.
 */
#include "env/Env.h"

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/services/Services.h"
#include "env/CredentialKeys.h"
#include "env/EnvironmentDump.h"
#include "env/EnvironmentLoadError.h"
#include "env/MapPropertySource.h"
#include "env/PropertyResourceParser.h"
#include "env/StandardEnvironment.h"

namespace {

struct EnvState {
  std::vector<std::string> activeProfiles;
  // Null until the first request and after a reset. Changing the other two members does not clear
  // it.
  std::shared_ptr<IEnvironment> sharedInstance;
  bool multiEnabled = true;
};

EnvState& State() { return engine::Services::Require("Env").Get<EnvState>(); }

// One resource holds the sections of all profiles, so its absence ends the build with an error,
// unlike a missing per-profile resource.
void AddCombinedSources(StandardEnvironment& environment, const std::vector<std::string>& profiles) {
  std::optional<std::string> text = engine::Resources::LoadText(Env::kCombinedLocation);
  // Fetched before the null check because both the error message and the parser name this path.
  const std::string path = engine::Resources::LastTextPath();
  if (!text) {
    throw EnvironmentLoadError(fmt::format("{}: configuration resource {} not found", path, Env::kCombinedLocation));
  }
  const auto sections = PropertyResourceParser::ParseCombined(*text, path);
  // The result points into sections; the sources created below take copies, so they outlive it.
  auto find = [&](const std::string& name) -> const PropertyMap* {
    for (const auto& [section, properties] : sections) {
      if (section == name) return &properties;
    }
    return nullptr;
  };

  // Without a "default" section the base level is simply empty.
  const PropertyMap* base = find(Env::kDefaultProfile);
  environment.propertySources().AddFirst(
      std::make_shared<MapPropertySource>(Env::kDefaultProfile, base ? *base : PropertyMap{}));
  // With the profiles "demo" and "release", both present as sections, the sources end up as
  // release, demo, default.
  for (const auto& profile : profiles) {
    // A profile without a section adds no source and raises no error.
    if (const PropertyMap* properties = find(profile)) {
      environment.propertySources().AddFirst(std::make_shared<MapPropertySource>(profile, *properties));
    }
  }
}

// A missing per-profile resource is logged and read as empty; a malformed one still fails.
PropertyMap LoadProfileResource(const std::string& profile) {
  // The profile "release" is read from "Config/App-release".
  const std::string location = Env::kProfileLocationPrefix + profile;
  std::optional<std::string> text = engine::Resources::LoadText(location);
  if (!text) {
    engine::Log::Info("[Env] Not found location: $" + location);
    return {};
  }
  return PropertyResourceParser::ParseProfile(*text, engine::Resources::LastTextPath());
}

// A profile whose resource is missing still gets a source, an empty one, so its name appears in
// the dump.
void AddProfileSources(StandardEnvironment& environment, const std::vector<std::string>& profiles) {
  environment.propertySources().AddFirst(
      std::make_shared<MapPropertySource>(Env::kDefaultProfile, LoadProfileResource(Env::kDefaultProfile)));
  for (const auto& profile : profiles) {
    environment.propertySources().AddFirst(std::make_shared<MapPropertySource>(profile, LoadProfileResource(profile)));
  }
}

}  // namespace

bool Env::multiEnabled() { return State().multiEnabled; }
void Env::multiEnabled(bool enabled) { State().multiEnabled = enabled; }

const std::vector<std::string>& Env::activeProfiles() { return State().activeProfiles; }
void Env::activeProfiles(std::vector<std::string> profiles) { State().activeProfiles = std::move(profiles); }
void Env::activeProfile(std::string profile) { State().activeProfiles = {std::move(profile)}; }

std::shared_ptr<IEnvironment> Env::sharedInstance() {
  auto& state = State();
  // Stored only once NewInstance() has returned, so a failed load leaves the pointer null for the
  // next call.
  if (!state.sharedInstance) state.sharedInstance = NewInstance();
  return state.sharedInstance;
}

std::optional<std::string> Env::Get(const std::string& key) { return sharedInstance()->GetProperty(key); }

std::shared_ptr<StandardEnvironment> Env::NewInstance() {
  const auto& state = State();
  auto environment = std::make_shared<StandardEnvironment>();
  if (state.multiEnabled) {
    AddCombinedSources(*environment, state.activeProfiles);
  } else {
    AddProfileSources(*environment, state.activeProfiles);
  }
  // Has to precede the dump, which prints the active profiles.
  environment->SetActiveProfiles(state.activeProfiles);
  // Before the dump, so that a credential can leak through no log line at all.
  CredentialKeys::RegisterSecrets(environment->propertySources());
  engine::Log::Lines(engine::LogLevel::Info, EnvironmentDump::Format(*environment));
  return environment;
}

// Drops this reference only; callers that still hold the old environment keep it alive.
void Env::ResetSharedInstance() { State().sharedInstance.reset(); }
