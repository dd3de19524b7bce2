#pragma once
// An environment read from a map, for services that take their settings from one.

#include <map>
#include <optional>
#include <string>

#include "env/IEnvironment.h"

class MapEnvironment final : public IEnvironment {
 public:
  MapEnvironment() = default;
  explicit MapEnvironment(std::map<std::string, std::string> settings) : values(std::move(settings)) {}

  using IPropertyResolver::GetProperty;
  std::optional<std::string> GetProperty(const std::string& key) const override {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
  }

  std::map<std::string, std::string> values;
};
