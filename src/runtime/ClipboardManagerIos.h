#pragma once
// The iPhone clipboard: not reached by this game; writing does nothing.

#include <string>

namespace commons {

class ClipboardManagerIos {
 public:
  static void SetClipboardText(const std::string& text);
};

}  // namespace commons
