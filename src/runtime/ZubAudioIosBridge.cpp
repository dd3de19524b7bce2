/*
 * Packs a class name, a selector and its arguments into a map, serialises that to JSON and returns
 * the native bridge's answer. Replies from the native side are ignored.
 */
#include "runtime/ZubAudioIosBridge.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/platform/IosBridge.h"
#include "util/ObjectUtils.h"

bool ZubAudioIosBridge::SendMessageToIos(const std::string& className, const std::string& selector,
                                         const std::vector<zub::Value>& arguments, bool carryCallback) {
  // Serves the log line only, where a comma inside an argument looks like a separator; the message
  // carries the arguments as a list.
  std::string joined;
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (i > 0) joined += ",";
    joined += zub::ObjectUtils::NullSafeToString(arguments[i]);
  }
  engine::Log::Info("[ZubAudioIosBridge] SendMessageToIos className:" + className + ", selector:" + selector +
                    ", arguments:" + joined + ", carryCallback:" + (carryCallback ? "True" : "False"));
  // carryCallback is not part of the message: it shows up in the log and has no other effect.
  const zub::Value message = BuildMessage(className, selector, arguments);
  return engine::IosBridge::SendMessage(message.ToJson().dump());
}

zub::Value ZubAudioIosBridge::BuildMessage(const std::string& className, const std::string& selector,
                                           const std::vector<zub::Value>& arguments) {
  zub::ValueMap message;
  message.Set("class", className);
  message.Set("selector", selector);
  message.Set("arguments", zub::Value::Array(arguments.begin(), arguments.end()));
  return message;
}

void ZubAudioIosBridge::MessageFromIos(const std::string&) {}
