/*
 * Renders the environment in two parts: a section for each listable source, in list order, then a
 * combined result. Both use Line, which asks the environment and not the source, so an overridden
 * key shows its resolved value in each section that lists it.
 */
#include "env/EnvironmentDump.h"

#include <fmt/format.h>

#include <set>

#include "engine/log/Log.h"
#include "env/AbstractEnvironment.h"
#include "env/CredentialKeys.h"
#include "env/EnumerablePropertySource.h"
#include "util/ObjectUtils.h"

namespace {

std::string Line(const AbstractEnvironment& environment, const std::string& key) {
  const std::string value = zub::ObjectUtils::NullSafeToString(environment.GetProperty(key));
  // One line per key, whatever the file's texts hold.
  return fmt::format("{} = {}\n", engine::Log::Escape(key), engine::Log::Escape(CredentialKeys::ForLog(key, value)));
}

}  // namespace

std::string EnvironmentDump::Format(const AbstractEnvironment& environment) {
  std::string out = "[Env] Dump \n";
  out += fmt::format("activeProfile: {} \n",
                     engine::Log::Escape(zub::ObjectUtils::NullSafeToString(environment.ActiveProfiles())));
  // The set merges keys held by several sources and gives the result section its sorted order.
  std::set<std::string> allKeys;
  for (const auto& source : environment.propertySources()) {
    const auto* listable = dynamic_cast<const EnumerablePropertySource*>(source.get());
    // A source that cannot list its keys gets no section and adds nothing to the result.
    if (listable == nullptr) continue;
    out += fmt::format("#################  {} ################# \n", engine::Log::Escape(listable->Name()));
    for (const auto& key : listable->GetPropertyNames()) {
      out += Line(environment, key);
      allKeys.insert(key);
    }
    out += "\n\n";
  }
  out += "#################  result ################# \n";
  for (const auto& key : allKeys) out += Line(environment, key);
  out += "\n\n";
  return out;
}
