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
constexpr std::array<std::string_view, 4> kCredentialSuffixes = {"key", "token", "secret", "password"};

bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  return std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                    [](char a, char b) {
                      return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
                    });
}

}  // namespace

bool CredentialKeys::IsCredentialKey(std::string_view key) {
  if (std::find(kNamedCredentials.begin(), kNamedCredentials.end(), key) != kNamedCredentials.end()) return true;
  const size_t dot = key.rfind('.');
  const std::string_view segment = dot == std::string_view::npos ? key : key.substr(dot + 1);
  return std::any_of(kCredentialSuffixes.begin(), kCredentialSuffixes.end(),
                     [&](std::string_view suffix) { return EndsWithIgnoreCase(segment, suffix); });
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
      auto value = listable->GetProperty(key);
      if (value && !value->empty()) engine::Log::RegisterSecret(*value);
    }
  }
}
