/*
 * Decides by name what a log may show. IsCredentialKey is the base test: ForLog masks by it,
 * RegisterSecrets picks values for the log's mask by it, and IsHarmlessVariable lets it overrule
 * the allow-list. The two kinds of data have opposite defaults: a property is shown unless its
 * name looks secret, an environment variable is hidden unless its name is listed.
 */
#include "env/CredentialKeys.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/log/Log.h"
#include "env/EnumerablePropertySource.h"
#include "env/PropertySources.h"

namespace {

constexpr std::array<std::string_view, 3> kNamedCredentials = {"social.applovin.sdk-key", "social.talking-data.app-key",
                                                               "social.adjust.app-token"};
// Matched anywhere in the key and in any case, so "monkey.count" is masked as well because it
// contains "key".
constexpr std::array<std::string_view, 10> kCredentialWords = {"key", "token",      "secret", "passw",   "passwd",
                                                               "pwd", "credential", "auth",   "private", "signing"};

// Tries each offset at which the word still fits: "key" in the seven characters of "app-key" is
// tried from 0 to 4 and matches at 4.
bool ContainsIgnoreCase(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (size_t start = 0; start + word.size() <= text.size(); ++start) {
    if (std::equal(word.begin(), word.end(), text.begin() + static_cast<std::ptrdiff_t>(start), [](char a, char b) {
          // The casts matter because std::tolower is undefined for a negative char other than EOF.
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        })) {
      return true;
    }
  }
  return false;
}

// substr clamps the length, so a text shorter than the prefix compares unequal instead of failing.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

bool CredentialKeys::IsCredentialKey(std::string_view key) {
  if (std::find(kNamedCredentials.begin(), kNamedCredentials.end(), key) != kNamedCredentials.end()) return true;
  // Every segment counts: "oauth.client" is as secret as "client.oauth".
  return std::any_of(kCredentialWords.begin(), kCredentialWords.end(),
                     [&](std::string_view word) { return ContainsIgnoreCase(key, word); });
}

std::string CredentialKeys::ForLog(std::string_view key, std::string_view value) {
  if (!value.empty() && IsCredentialKey(key)) return std::string(Mask);
  return std::string(value);
}

void CredentialKeys::RegisterSecrets(const PropertySources& sources) {
  for (const auto& source : sources) {
    const auto* listable = dynamic_cast<const EnumerablePropertySource*>(source.get());
    if (listable == nullptr) continue;
    for (const auto& key : listable->GetPropertyNames()) {
      if (!IsCredentialKey(key)) continue;
      // Read from this source, not through the environment, so a value overridden elsewhere is
      // registered too.
      auto value = listable->GetProperty(key);
      if (value && !value->empty()) engine::Log::RegisterSecret(*value);
    }
  }
}

bool CredentialKeys::IsHarmlessVariable(std::string_view name) {
  // Must come before the allow-list: "GOBBLE_TOKEN" has a listed prefix but stays hidden.
  if (IsCredentialKey(name)) return false;
  for (std::string_view exact : {"LANG", "HOME", "DISPLAY", "WAYLAND_DISPLAY"}) {
    if (name == exact) return true;
  }
  for (std::string_view prefix : {"LC_", "XDG_", "SDL_", "GOBBLE_"}) {
    if (StartsWith(name, prefix)) return true;
  }
  return false;
}

// Unlike ForLog, this masks an empty value too.
std::string CredentialKeys::VariableForLog(std::string_view name, std::string_view value) {
  return IsHarmlessVariable(name) ? std::string(value) : std::string(Mask);
}
