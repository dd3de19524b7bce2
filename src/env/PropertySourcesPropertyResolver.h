#pragma once
// Resolves a key by walking the sources in order: the first source that holds the key
// decides, even when its value is the empty text.

#include <optional>
#include <string>

#include "env/IPropertyResolver.h"

class PropertySources;

class PropertySourcesPropertyResolver : public IPropertyResolver {
 public:
  // The sources are read live, so sources added later are seen at once. Null resolves
  // nothing.
  explicit PropertySourcesPropertyResolver(const PropertySources* propertySources)
      : _propertySources(propertySources) {}

  using IPropertyResolver::GetProperty;
  std::optional<std::string> GetProperty(const std::string& key) const override;

 private:
  const PropertySources* _propertySources;
};
