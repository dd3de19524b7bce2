/*
 * Asks each source in turn on every lookup, keeping no cache, and returns the first value found;
 * no sources means no value.
 */
#include "env/PropertySourcesPropertyResolver.h"

#include "env/PropertySource.h"
#include "env/PropertySources.h"

std::optional<std::string> PropertySourcesPropertyResolver::GetProperty(const std::string& key) const {
  if (_propertySources == nullptr) return std::nullopt;
  for (const auto& source : *_propertySources) {
    if (auto value = source->GetProperty(key)) return value;
  }
  return std::nullopt;
}
