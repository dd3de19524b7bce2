#pragma once
// Shared by the fuzz targets: a check that aborts (libFuzzer saves the input and prints the
// stack), and a quiet log so that millions of rejected inputs do not flood the terminal.

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/services/Services.h"

#define FUZZ_CHECK(condition, what)                                                         \
  do {                                                                                      \
    if (!(condition)) {                                                                     \
      std::fprintf(stderr, "FUZZ_CHECK failed at %s:%d: %s\n", __FILE__, __LINE__, (what)); \
      std::abort();                                                                         \
    }                                                                                       \
  } while (0)

namespace fuzz {

// GOBBLE_FUZZ_LOG=1 keeps the game's log on stderr, for looking at one saved input.
inline void QuietLog() {
  const char* keep = std::getenv("GOBBLE_FUZZ_LOG");
  if (keep == nullptr || std::string_view(keep) != "1") engine::Log::SetStderrEnabled(false);
}

// The parsers reach engine services the way the game does (resources, the locale, the
// preference store). A fuzz run has no engine, so the process keeps one set of services,
// made on the main thread before the first input.
inline void KeepServices() { static engine::Services services; }

// Messages that end start-up are one line that begins with the file they name.
inline bool IsOneLineNaming(std::string_view message, std::string_view location) {
  return message.substr(0, location.size()) == location && message.find('\n') == std::string_view::npos;
}

}  // namespace fuzz
