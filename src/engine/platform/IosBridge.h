#pragma once
// The calls the game makes into iOS native code. This build has no iOS runtime: build flags
// read as false and messages go nowhere (SendMessage reports false, nothing was delivered).

#include <string>

namespace engine {

class IosBridge {
 public:
  static bool IsAvailable() { return false; }
  // A boolean build flag of the iOS project (such as "APP_SERVER_TYPE_TEST").
  static bool GetBool(const std::string& name);
  // Delivers one message, a JSON object naming its native class, selector and arguments;
  // true when a receiver took it.
  static bool SendMessage(const std::string& messageJson);
};

}  // namespace engine
