/*
 * Keeps preferences as one JSON object in memory, with typed reads that fall back to the caller's
 * default. Setters, deletes and Restore change the object first and then call OnChanged, where a
 * derived store such as the file-backed one picks up the new state. Setters and deletes that
 * change nothing skip that call. A value of the wrong kind stays in place when read and is warned
 * about once, until its key is set or deleted or the whole object is replaced or cleared.
 */
#include "engine/prefs/MemoryPreferenceStore.h"

#include <fmt/format.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace engine {

MemoryPreferenceStore::MemoryPreferenceStore() : _values(std::make_unique<nlohmann::json>(nlohmann::json::object())) {}

MemoryPreferenceStore::~MemoryPreferenceStore() = default;

std::string MemoryPreferenceStore::Snapshot() const {
  // Invalid UTF-8 becomes U+FFFD here; the default handler would throw.
  return _values->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool MemoryPreferenceStore::Restore(const std::string& snapshot) {
  auto parsed = nlohmann::json::parse(snapshot, nullptr, /*allow_exceptions=*/false);
  // Failed parsing yields a discarded value, which is no object either, so broken text and a valid
  // "[1]" both return false with the current values untouched.
  if (!parsed.is_object()) return false;
  *_values = std::move(parsed);
  _warnedKeys.clear();
  OnChanged();
  return true;
}

// True for a value of any kind, null included, so a key can exist and still read as the default.
bool MemoryPreferenceStore::HasKey(const std::string& key) const { return _values->contains(key); }

int32_t MemoryPreferenceStore::GetInt(const std::string& key, int32_t defaultValue) const {
  auto it = _values->find(key);
  if (it == _values->end()) return defaultValue;
  if (it->is_number_integer()) {
    // Unsigned values above INT64_MAX cannot be read as signed; they fail the range test anyway.
    if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
      WarnKindOnce(key, "integer");
      return defaultValue;
    }
    auto value = it->get<int64_t>();
    // Parsed negative numbers are signed, so -2147483649 passes the unsigned test above and is
    // turned away here.
    if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()) {
      return static_cast<int32_t>(value);
    }
  }
  WarnKindOnce(key, "integer");
  return defaultValue;
}

void MemoryPreferenceStore::SetInt(const std::string& key, int32_t value) {
  _warnedKeys.erase(key);
  // Writing back what is already there changes nothing, so the file store writes nothing.
  if (auto it = _values->find(key); it != _values->end() && it->is_number_integer() && *it == value) return;
  (*_values)[key] = value;
  OnChanged();
}

std::string MemoryPreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = _values->find(key);
  if (it == _values->end()) return defaultValue;
  if (it->is_string()) return it->get<std::string>();
  WarnKindOnce(key, "text");
  return defaultValue;
}

void MemoryPreferenceStore::SetString(const std::string& key, const std::string& value) {
  _warnedKeys.erase(key);
  if (auto it = _values->find(key); it != _values->end() && it->is_string() && *it == value) return;
  (*_values)[key] = value;
  OnChanged();
}

void MemoryPreferenceStore::DeleteKey(const std::string& key) {
  _warnedKeys.erase(key);
  if (_values->erase(key) > 0) OnChanged();
}

void MemoryPreferenceStore::DeleteAll() {
  _warnedKeys.clear();
  if (_values->empty()) return;
  *_values = nlohmann::json::object();
  OnChanged();
}

// Callers must have found the key first, since at() throws for a missing one.
void MemoryPreferenceStore::WarnKindOnce(const std::string& key, const char* wanted) const {
  if (!_warnedKeys.insert(key).second) return;
  Log::Warning(fmt::format("[Prefs] key \"{}\" holds a {} value, not {}; reading it as absent", key,
                           _values->at(key).type_name(), wanted));
}

}  // namespace engine
