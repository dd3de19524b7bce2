#pragma once
// The system clipboard once SDL video is up; before that (and in headless tools that never
// open a window) an in-memory clipboard, so copy and paste still work within the run.

#include <string>

namespace engine {

class Clipboard {
 public:
  // Empty when the clipboard holds no text.
  static std::string GetText();
  static void SetText(const std::string& text);
};

}  // namespace engine
