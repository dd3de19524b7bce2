/*
 * Builds the ad network's settings from text properties: each one present replaces a default after
 * it has been trimmed, parsed to its last character and range-checked. The first bad value throws,
 * so a caller gets a complete settings object or none. Errors quote the raw text, spaces included.
 */
#include "ads/DesktopAdNetworkSettings.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "env/IPropertyResolver.h"

namespace {

std::string Trimmed(const std::string& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return text.substr(begin, end - begin);
}

// from_chars skips no leading spaces, hence the trim. It also stops quietly at the first character
// it can't use, so the end pointer must reach the end of the text: "5s" is rejected as a float and
// "1.5" as an int.
template <class T>
std::optional<T> Parse(const std::string& raw) {
  const std::string text = Trimmed(raw);
  T value{};
  const char* first = text.data();
  const char* last = first + text.size();
  auto [ptr, ec] = std::from_chars(first, last, value);
  if (text.empty() || ec != std::errc() || ptr != last) return std::nullopt;
  if constexpr (std::is_floating_point_v<T>) {
    // from_chars reads "inf" and "nan" as valid floats. NaN would also slip through the callers'
    // range checks, since every comparison with it is false.
    if (!std::isfinite(value)) return std::nullopt;
  }
  return value;
}

[[noreturn]] void Fail(const char* key, const std::string& expected, const std::string& value) {
  throw std::runtime_error(fmt::format("{0} must be {1}, not \"{2}\"", key, expected, value));
}

float Seconds(const IPropertyResolver& environment, const char* key, float fallback) {
  const std::optional<std::string> text = environment.GetProperty(std::string(key));
  if (!text) return fallback;
  const std::optional<float> value = Parse<float>(*text);
  // Fail never returns, so the value is known to be present below.
  if (!value || *value < 0) Fail(key, "a number of seconds, 0 or more", *text);
  return *value;
}

}  // namespace

DesktopAdNetworkSettings DesktopAdNetworkSettings::FromEnvironment(const IPropertyResolver& environment) {
  DesktopAdNetworkSettings settings;
  settings.loadSeconds = Seconds(environment, kLoadSecondsKey, settings.loadSeconds);
  settings.videoSeconds = Seconds(environment, kVideoSecondsKey, settings.videoSeconds);
  if (const auto text = environment.GetProperty(std::string(kFillRateKey))) {
    const std::optional<float> rate = Parse<float>(*text);
    if (!rate || *rate < 0 || *rate > 1) Fail(kFillRateKey, "a number from 0 to 1", *text);
    settings.fillRate = *rate;
  }
  if (const auto text = environment.GetProperty(std::string(kErrorCodeKey))) {
    const std::optional<int> code = Parse<int>(*text);
    if (!code) Fail(kErrorCodeKey, "a whole number", *text);
    settings.errorCode = *code;
  }
  if (const auto text = environment.GetProperty(std::string(kSkippableKey))) {
    std::string flag = Trimmed(*text);
    // The flag ignores case and outer spaces, so " TRUE " counts as true. The cast matters because
    // tolower is undefined for negative char values.
    for (char& c : flag) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (flag == "true" || flag == "1") {
      settings.skippable = true;
    } else if (flag == "false" || flag == "0") {
      settings.skippable = false;
    } else {
      Fail(kSkippableKey, "true or false", *text);
    }
  }
  return settings;
}
