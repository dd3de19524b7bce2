#pragma once
// Copy and paste of text for the game's own tools. On Android the system clipboard, on the
// iPhone nothing (reads give none), elsewhere a clipboard in memory that lasts for the run.
// Main thread only.

#include <optional>
#include <string>

namespace commons {

class ClipboardUtils {
 public:
  static void SetClipboardText(const std::string& text);
  // None when nothing was copied.
  static std::optional<std::string> GetClipboardText();
};

}  // namespace commons
