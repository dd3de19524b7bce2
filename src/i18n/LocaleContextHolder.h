#pragma once
// The current locale of the game: of the run whose engine is in use on this thread
// (engine/Engine.h), so two games never share one. The language screen and start-up are the
// only writers.

#include <optional>
#include <string>

struct LocaleContext {
  std::string locale;
};

class LocaleContextHolder {
 public:
  // Blank texts (empty or white space only) are ignored, so a lost setting never wipes
  // the language in use.
  static void SetLocale(const std::string& locale);
  // The context's locale when it has text, else the default.
  static std::string GetLocale();
  static void setDefaultLocale(const std::string& locale);
  static const std::string& GetDefaultLocale();
  // Back to no context and "en" as the default; for tests and restarts.
  static void Reset();
};
