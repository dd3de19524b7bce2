#pragma once
// The static facade over the shared environment. Start-up sets the active profiles first
// (lowest precedence first), then asks for sharedInstance(), which reads the configuration
// resource once and keeps the environment for the whole run. The profiles and the shared
// environment are those of the run whose engine is in use on this thread (engine/Engine.h).
//
// Settings records are filled by their field descriptions (util/Describe.h): a field with a
// key receives that property, `zub::Field("gameServiceUrl", &AppProperties::gameServiceUrl,
// std::nullopt, "game.service-url")`. Text fields get the raw text (std::optional keeps
// "not configured" apart from the empty text); other fields take what converts and keep
// their default otherwise, so a stray value never stops start-up.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "env/IPropertyResolver.h"
#include "util/Describe.h"
#include "util/Value.h"

class IEnvironment;
class StandardEnvironment;

class Env {
 public:
  static constexpr const char* kCombinedLocation = "Config/AppMulti";
  static constexpr const char* kProfileLocationPrefix = "Config/App-";
  static constexpr const char* kDefaultProfile = "default";

  // Only environments created afterwards see a change of these.
  static bool multiEnabled();
  static void multiEnabled(bool enabled);
  static const std::vector<std::string>& activeProfiles();
  static void activeProfiles(std::vector<std::string> profiles);
  static void activeProfile(std::string profile);

  // Created on the first call; an EnvironmentLoadError when the resource is missing or
  // malformed, and the next call tries again.
  static std::shared_ptr<IEnvironment> sharedInstance();
  static std::optional<std::string> Get(const std::string& key);

  template <zub::Described T>
  static T GetProperties() {
    return GetProperties<T>(*sharedInstance());
  }

  template <zub::Described T>
  static T GetProperties(const IPropertyResolver& from) {
    T settings{};
    for (const auto& field : zub::Describe<T>()) {
      if (field.Key().empty()) continue;
      std::optional<std::string> text = from.GetProperty(field.Key());
      field.Set(settings, text ? zub::Value(*text) : zub::Value());
    }
    return settings;
  }

  // Reads the resources for the current settings, registers the credential values with the
  // log's mask and writes the dump.
  static std::shared_ptr<StandardEnvironment> NewInstance();

  // Tests only: forgets the shared environment so that the next request builds a new one.
  static void ResetSharedInstance();
};
