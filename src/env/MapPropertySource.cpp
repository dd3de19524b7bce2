/*
 * Keeps the entries in a vector for their order and a hash index of positions for lookup; the
 * constructor fills both together.
 */
#include "env/MapPropertySource.h"

MapPropertySource::MapPropertySource(std::string name, PropertyMap source) : EnumerablePropertySource(std::move(name)) {
  _source.reserve(source.size());
  _index.reserve(source.size());
  for (auto& [key, value] : source) {
    // The size before insertion is the new entry's position. The index copies the key, which can
    // then be moved into the list. Entries a=1, b=2, a=3 become a=3, b=2.
    auto [it, inserted] = _index.try_emplace(key, _source.size());
    if (inserted) {
      _source.emplace_back(std::move(key), std::move(value));
    } else {
      _source[it->second].second = std::move(value);
    }
  }
}

std::optional<std::string> MapPropertySource::GetProperty(const std::string& name) const {
  auto it = _index.find(name);
  if (it == _index.end()) return std::nullopt;
  return _source[it->second].second;
}

std::vector<std::string> MapPropertySource::GetPropertyNames() const {
  std::vector<std::string> names;
  names.reserve(_source.size());
  for (const auto& entry : _source) names.push_back(entry.first);
  return names;
}
