/*
 * Passes text to and from the engine's Android bridge and turns a std::exception into a log line,
 * so callers need no handler for it.
 */
#include "runtime/ClipboardManagerAndroid.h"

#include <exception>

#include "engine/log/Log.h"
#include "engine/platform/AndroidBridge.h"

namespace commons {

void ClipboardManagerAndroid::SetClipboardText(const std::string& text) {
  try {
    engine::AndroidBridge::SetPrimaryClip("data", text);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Error ClipboardManagerAndroid.SetClipboardText ") + e.what());
  }
}

std::optional<std::string> ClipboardManagerAndroid::GetClipboardText() {
  try {
    return engine::AndroidBridge::GetPrimaryClipText();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Error ClipboardManagerAndroid.GetClipboardText ") + e.what());
  }
  // Reached only after a caught exception, so a failed read looks to the caller like an empty
  // clipboard.
  return std::nullopt;
}

}  // namespace commons
