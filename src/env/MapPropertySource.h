#pragma once
// A property source over key/value texts, kept in the order the resource lists them so
// that the dump reads like the file.

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "env/EnumerablePropertySource.h"

using PropertyMap = std::vector<std::pair<std::string, std::string>>;

class MapPropertySource : public EnumerablePropertySource {
 public:
  // A key listed twice keeps its first position and its last value.
  MapPropertySource(std::string name, PropertyMap source);

  const PropertyMap& Source() const { return _source; }

  std::optional<std::string> GetProperty(const std::string& name) const override;
  std::vector<std::string> GetPropertyNames() const override;

 private:
  PropertyMap _source;
  std::unordered_map<std::string, size_t> _index;  // key to its place in _source
};
