/*
 * Chooses a clipboard by the platform the engine reports at each call. Reads and writes switch
 * over the same cases, so on platforms without a clipboard manager a read gives back the last text
 * written in this run.
 */
#include "runtime/ClipboardUtils.h"

#include "engine/log/Log.h"
#include "engine/platform/Device.h"
#include "runtime/ClipboardManagerAndroid.h"
#include "runtime/ClipboardManagerIos.h"

namespace commons {
namespace {

// Unset until the first write, so a paste before any copy gives none rather than an empty string.
std::optional<std::string>& MemoryClipboard() {
  static std::optional<std::string> text;
  return text;
}

}  // namespace

void ClipboardUtils::SetClipboardText(const std::string& text) {
  engine::Log::Info("[ClipboardUtils] SetClipboardText $" + text);
  switch (engine::Device::GetPlatform()) {
    case engine::RuntimePlatform::Android:
      ClipboardManagerAndroid::SetClipboardText(text);
      break;
    case engine::RuntimePlatform::IPhone:
      ClipboardManagerIos::SetClipboardText(text);
      break;
    default:
      MemoryClipboard() = text;
      break;
  }
}

std::optional<std::string> ClipboardUtils::GetClipboardText() {
  std::optional<std::string> text;
  switch (engine::Device::GetPlatform()) {
    case engine::RuntimePlatform::Android:
      text = ClipboardManagerAndroid::GetClipboardText();
      break;
    // The text stays unset, in line with the iPhone setter, which stores nothing.
    case engine::RuntimePlatform::IPhone:
      break;
    default:
      text = MemoryClipboard();
      break;
  }
  engine::Log::Info("[ClipboardUtils] GetClipboardText $" + text.value_or(""));
  return text;
}

}  // namespace commons
