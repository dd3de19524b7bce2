#pragma once
// An environment owns its source list and resolves through it; every lookup sees the
// list as it is now.

#include <optional>
#include <string>
#include <vector>

#include "env/IEnvironment.h"
#include "env/MutablePropertySources.h"
#include "env/PropertySourcesPropertyResolver.h"

class AbstractEnvironment : public IEnvironment {
 public:
  AbstractEnvironment(const AbstractEnvironment&) = delete;
  AbstractEnvironment& operator=(const AbstractEnvironment&) = delete;

  MutablePropertySources& propertySources() { return _propertySources; }
  const MutablePropertySources& propertySources() const { return _propertySources; }

  // Keeps the first occurrence of each name, in the given order.
  void SetActiveProfiles(const std::vector<std::string>& profiles);
  std::vector<std::string> ActiveProfiles() const { return _activeProfiles; }

  using IPropertyResolver::GetProperty;
  std::optional<std::string> GetProperty(const std::string& key) const override {
    return _propertyResolver.GetProperty(key);
  }

 protected:
  AbstractEnvironment() = default;

 private:
  MutablePropertySources _propertySources;
  PropertySourcesPropertyResolver _propertyResolver{&_propertySources};
  std::vector<std::string> _activeProfiles;
};
