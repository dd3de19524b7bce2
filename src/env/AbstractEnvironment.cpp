/*
 * Replaces the active profile names, dropping repeats.
 */
#include "env/AbstractEnvironment.h"

#include <algorithm>

void AbstractEnvironment::SetActiveProfiles(const std::vector<std::string>& profiles) {
  _activeProfiles.clear();
  for (const auto& profile : profiles) {
    // A linear search keeps the caller's order: b, a, b becomes b, a.
    if (std::find(_activeProfiles.begin(), _activeProfiles.end(), profile) == _activeProfiles.end()) {
      _activeProfiles.push_back(profile);
    }
  }
}
