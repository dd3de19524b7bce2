// Message templates come from the "strings" rows of the definition file, so a translator's
// typo reaches the formatter. Format raises only std::runtime_error on a mismatch, and
// GetMessage never raises: it falls back to the template or the code.
//
// Widths and precisions are bounded, so one placeholder never writes more than 256
// characters beyond its argument: a template cannot stall the game or exhaust memory.
//
// Input: the template, then an optional 0xFF byte and arguments separated by 0xFE.

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "i18n/StaticMessageSource.h"

namespace {

StaticMessageSource::MessageArgs SplitArgs(std::string_view rest) {
  StaticMessageSource::MessageArgs args;
  while (!rest.empty() && args.size() < 12) {
    size_t end = rest.find('\xfe');
    args.emplace_back(std::string(rest.substr(0, end)));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return args;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::KeepServices();
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\xff');
  const std::string pattern(input.substr(0, split));
  const auto args =
      split == std::string_view::npos ? StaticMessageSource::MessageArgs{} : SplitArgs(input.substr(split + 1));

  std::string formatted;
  bool fits = true;
  try {
    formatted = StaticMessageSource::Format(pattern, args);
  } catch (const std::runtime_error&) {
    fits = false;
  } catch (...) {
    FUZZ_CHECK(false, "Format threw something other than std::runtime_error");
  }
  size_t longestArg = 0;
  for (const auto& arg : args) longestArg = std::max(longestArg, arg.ToString().size());
  const size_t placeholders = static_cast<size_t>(std::count(pattern.begin(), pattern.end(), '{'));
  FUZZ_CHECK(formatted.size() <= pattern.size() + placeholders * (256 + longestArg),
             "a placeholder wrote more than its argument and 256 characters of padding");
  if (fits && pattern.find('{') == std::string::npos && pattern.find('}') == std::string::npos) {
    FUZZ_CHECK(formatted == pattern, "a template without braces came back changed");
  }

  StaticMessageSource source;
  source.AddMessage("code", "en", pattern);
  try {
    std::string message = source.GetMessage("code", args, "en");
    FUZZ_CHECK(message == (fits ? formatted : pattern), "GetMessage disagrees with Format");
    FUZZ_CHECK(source.GetMessage("absent", args, "en") == "absent", "an unknown code did not give the code");
  } catch (...) {
    FUZZ_CHECK(false, "GetMessage threw");
  }
  return 0;
}
