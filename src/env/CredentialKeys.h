#pragma once
// Which property keys hold keys and tokens of outside services. Their values never reach
// a log: dumps show "****" and the values are registered with the log's secret mask.

#include <string>
#include <string_view>

class PropertySources;

class CredentialKeys {
 public:
  static constexpr std::string_view Mask = "****";

  // The named keys of the ad network, attribution and analytics services, and any key with
  // a '.'-segment that contains "key", "token", "secret", "passw", "pwd", "credential",
  // "auth", "private" or "signing", in any letter case ("db.passwd", "oauth.credentials",
  // "aws.secret-access-key-id"). Masking a harmless key costs a line of the dump; missing a
  // secret one leaks it, so the net is wide.
  static bool IsCredentialKey(std::string_view key);

  // The value as a log may show it: masked for a credential key, unchanged otherwise. An
  // empty credential stays empty, so a missing setting can still be told from a set one.
  static std::string ForLog(std::string_view key, std::string_view value);

  // Hands every non-empty credential value of every listable source to the log's mask, the
  // values of lower-precedence sources too.
  static void RegisterSecrets(const PropertySources& sources);

  // Process environment variables are anyone's (DATABASE_URL, AWS_ACCESS_KEY_ID, GH_PAT),
  // so only an allow-list of harmless ones shows its value: LANG, LC_*, HOME, XDG_*, SDL_*,
  // DISPLAY, WAYLAND_DISPLAY and GOBBLE_* (unless its name is a credential's).
  static bool IsHarmlessVariable(std::string_view name);
  static std::string VariableForLog(std::string_view name, std::string_view value);
};
