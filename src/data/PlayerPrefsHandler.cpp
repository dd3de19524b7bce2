/*
 * Moves the text of one key space between the preference store and the handler template, which
 * converts the records, and writes the log lines around each transfer. Loaded text leads to
 * LogEmpty or LogLoaded, and text that converts only in part or not at all goes to LogLoadError
 * and KeepAside. A write goes through Store and ends in LogSaved or LogSaveError. The only state
 * that lasts between calls, besides the store provider, is the set of texts already put aside.
 */
#include "data/PlayerPrefsHandler.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <ctime>

#include "data/ZubDataException.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "util/TypeName.h"

namespace zub::data {

std::string PlayerPrefsStorage::Load(const std::string& keySpace) const {
  engine::PreferenceStore& prefs = _store();
  // A missing key reads as empty text, which IsBlank accepts, so a first start is logged as empty
  // and does not count as a parse failure.
  return prefs.HasKey(keySpace) ? prefs.GetString(keySpace, "") : std::string();
}

void PlayerPrefsStorage::Store(const std::string& keySpace, const std::string& text) const {
  engine::PreferenceStore& prefs = _store();
  prefs.SetString(keySpace, text);
  // The store writes behind the game: a write that fails is logged as it fails, and the
  // writes after it raise here until one succeeds.
  if (!prefs.Persists()) throw ZubDataException("the preference store could not be written");
}

void PlayerPrefsStorage::LogEmpty(const std::string& keySpace, const std::type_info& domainType,
                                  const std::string& text) const {
  engine::Log::Info(fmt::format("[{0}] load keySpace:{1} domainType:{2} storeValue {3} Empty.", TAG, keySpace,
                                ShortTypeName(domainType), text));
}

void PlayerPrefsStorage::LogLoaded(const std::string& keySpace, const std::type_info& domainType,
                                   const std::string& text, size_t count) const {
  engine::Log::Info(fmt::format("[{0}] load keySpace:{1} domainType:{2} storeValue:{3} count:{4}", TAG, keySpace,
                                ShortTypeName(domainType), text, count));
}

void PlayerPrefsStorage::LogLoadError(const std::string& keySpace, const std::type_info& domainType,
                                      const std::string& error) const {
  engine::Log::Lines(engine::LogLevel::Error,
                     fmt::format("[{0}] Load Error keySpace:{1} domainType:{2}\n{3}", TAG, keySpace,
                                 ShortTypeName(domainType), engine::Log::Escape(error)));
}

void PlayerPrefsStorage::LogSaved(const std::string& keySpace, size_t count, const std::string& text) const {
  engine::Log::Info(fmt::format("[{0}] save keySpace:{1}, count:{2}, encodedData:{3}", TAG, keySpace, count, text));
}

void PlayerPrefsStorage::LogSaveError(const std::string& keySpace, const std::type_info& domainType,
                                      const std::string& error) const {
  engine::Log::Lines(engine::LogLevel::Error,
                     fmt::format("[{0}] save Error keySpace:{1} domainType:{2}\n{3}", TAG, keySpace,
                                 ShortTypeName(domainType), engine::Log::Escape(error)));
}

void PlayerPrefsStorage::KeepAside(const std::string& keySpace, const std::string& text, const std::string& readable) {
  // The entry is made before the writes below, so the same text is tried once per object, even
  // when the attempt fails.
  if (!_keptAside.insert(keySpace + '\n' + text).second) return;
  const std::string stem = keySpace + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  try {
    engine::PreferenceStore& prefs = _store();
    std::string key = stem;
    // Two different texts of one key space can be put aside within the same second: after
    // "scores.corrupt-100" the next one becomes "scores.corrupt-100-2".
    for (int n = 2; prefs.HasKey(key); ++n) key = stem + "-" + std::to_string(n);
    // The copy comes first: if this write throws, the key space still holds its original text.
    prefs.SetString(key, text);
    prefs.SetString(keySpace, readable);
    engine::Log::Warning(fmt::format("[{0}] the stored text of keySpace:{1} is kept as {2}", TAG, keySpace, key));
  } catch (const std::exception& e) {
    engine::Log::Error(fmt::format("[{0}] cannot keep the stored text of keySpace:{1}: {2}", TAG, keySpace, e.what()));
  }
}

bool PlayerPrefsStorage::IsBlank(const std::string& text) {
  // Empty text counts as blank, since all_of holds for an empty range. The unsigned char matters:
  // isspace is undefined for the negative values a plain char may give for non-ASCII bytes.
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace zub::data
