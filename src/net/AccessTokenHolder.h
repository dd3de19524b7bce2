#pragma once
// The access token of the player's session, read whenever a request is built (on any
// thread). Whatever logs in sets it; the value is registered as a log secret, so it never
// reaches a log sink even by accident.

#include <optional>
#include <string>

class AccessTokenHolder {
 public:
  static std::optional<std::string> accessToken();
  static void SetAccessToken(std::optional<std::string> token);
};
