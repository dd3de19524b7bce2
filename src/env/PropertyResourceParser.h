#pragma once
// Reads configuration resources: JSON objects of property keys to scalar values, either
// one profile per resource or all profiles in one combined resource. Every value is kept
// as its text: strings unchanged, numbers in decimal, booleans as True / False.
//
// Anything that is not that shape raises EnvironmentLoadError with a one-line message that
// names `location` (the file tried) and the place of the fault: the byte offset of a JSON
// syntax error, or the profile and key whose value is of the wrong kind. A JSON null leaves
// the key undefined in that profile, so lower-precedence profiles still supply it.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "env/MapPropertySource.h"

class PropertyResourceParser {
 public:
  using ProfileMaps = std::vector<std::pair<std::string, PropertyMap>>;

  // Profile sections in the order the resource lists them.
  static ProfileMaps ParseCombined(std::string_view text, const std::string& location);
  static PropertyMap ParseProfile(std::string_view text, const std::string& location);
};
