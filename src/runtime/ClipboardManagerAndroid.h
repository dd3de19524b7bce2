#pragma once
// The Android clipboard service, through the engine's bridge. Failures are logged and
// swallowed: the getter then gives none.

#include <optional>
#include <string>

namespace commons {

class ClipboardManagerAndroid {
 public:
  // Puts a plain-text clip labelled "data".
  static void SetClipboardText(const std::string& text);
  // None when the primary clip has no item.
  static std::optional<std::string> GetClipboardText();
};

}  // namespace commons
