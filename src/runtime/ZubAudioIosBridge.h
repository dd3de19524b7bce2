#pragma once
// Messages to native iOS classes: each is a map of "class", "selector" and "arguments",
// handed to the engine's iOS bridge as JSON. Without a native receiver (every build but an
// iOS one) a message goes nowhere and the send reports false.

#include <string>
#include <vector>

#include "util/Value.h"

class ZubAudioIosBridge {
 public:
  // True when a native receiver took the message.
  static bool SendMessageToIos(const std::string& className, const std::string& selector,
                               const std::vector<zub::Value>& arguments, bool carryCallback);
  // The message as it travels; "arguments" is an empty list when there are none.
  static zub::Value BuildMessage(const std::string& className, const std::string& selector,
                                 const std::vector<zub::Value>& arguments);
  // The entry for native replies; nothing in the game asks for one.
  static void MessageFromIos(const std::string& message);
};
