#include "env/MapPropertySource.h"

#include <algorithm>

MapPropertySource::MapPropertySource(std::string name, PropertyMap source) : EnumerablePropertySource(std::move(name)) {
  for (auto& [key, value] : source) {
    auto it = std::find_if(_source.begin(), _source.end(), [&key = key](const auto& entry) { return entry.first == key; });
    if (it == _source.end()) {
      _source.emplace_back(std::move(key), std::move(value));
    } else {
      it->second = std::move(value);
    }
  }
}

std::optional<std::string> MapPropertySource::GetProperty(const std::string& name) const {
  for (const auto& [key, value] : _source) {
    if (key == name) return value;
  }
  return std::nullopt;
}

std::vector<std::string> MapPropertySource::GetPropertyNames() const {
  std::vector<std::string> names;
  names.reserve(_source.size());
  for (const auto& entry : _source) names.push_back(entry.first);
  return names;
}
