#pragma once
// The content check behind `gobble check-data`: loads the shipped content files with the
// game's own loaders and checks what the loaders accept but the game cannot play with.
// The checks are about validity (what breaks or is silently mis-read), never about tuning.

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

class CheckData {
 public:
  // A rule for one configuration key, checked in every profile that sets it: the problem
  // with the value, or nullopt when it is fine. The areas above the definitions (the ads
  // provider names, for one) hand theirs in.
  struct PropertyRule {
    std::string key;
    std::function<std::optional<std::string>(const std::string& value)> problem;
  };

  // Prints "ok", or one line per problem naming the file, section, row index, row id and
  // member (for the configuration: the profile and key). Returns 1 when there is any
  // problem, 0 otherwise. Never throws for what the files hold.
  static int Run(const std::string& assetsDir, std::ostream& out, const std::vector<PropertyRule>& propertyRules = {});
};
