#pragma once
// Opens a URL in the user's browser by running the opener program ("xdg-open") directly,
// with the URL as its only argument: no shell ever sees the text, so quotes, spaces and
// semicolons in it are just characters of the URL.

#include <string>

namespace engine {

class UrlOpener {
 public:
  // True once the opener program has started; it runs detached and is never waited for.
  // False, with a log line, for anything IsAllowed() refuses or an opener that cannot start.
  static bool Open(const std::string& url);
  // Only https, http and mailto links (scheme in any letter case), without a NUL byte and
  // not starting with '-' (the opener would take it as an option).
  static bool IsAllowed(const std::string& url);

  // Tests point this at a recording script; an empty text restores "xdg-open".
  static void SetOpenerProgram(const std::string& program);
  static std::string OpenerProgram();
};

}  // namespace engine
