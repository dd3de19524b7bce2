#pragma once
// Which property keys hold keys and tokens of outside services. Their values never reach
// a log: dumps show "****" and the values are registered with the log's secret mask.

#include <string>
#include <string_view>

class PropertySources;

class CredentialKeys {
 public:
  static constexpr std::string_view Mask = "****";

  // The named keys of the ad network, attribution and analytics services, and any key whose
  // last '.'-segment ends in "key", "token", "secret" or "password", in any letter case.
  static bool IsCredentialKey(std::string_view key);

  // The value as a log may show it: masked for a credential key, unchanged otherwise. An
  // empty credential stays empty, so a missing setting can still be told from a set one.
  static std::string ForLog(std::string_view key, std::string_view value);

  // Hands every non-empty credential value of every listable source to the log's mask, the
  // values of lower-precedence sources too.
  static void RegisterSecrets(const PropertySources& sources);
};
