#pragma once
// Static access to the preference store of the engine in use on this thread (see
// engine/Engine.h), since game code reads preferences from everywhere. An engine holds a
// memory store until start-up hands it the real one.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class PreferenceStore;

class PlayerPrefs {
 public:
  // Replaces (and destroys) the engine's store; a null store restores a fresh memory store.
  static void SetStore(std::unique_ptr<PreferenceStore> store);
  static PreferenceStore& GetStore();

  static bool HasKey(const std::string& key);
  static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
  static void SetInt(const std::string& key, int32_t value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static bool Save();
};

}  // namespace engine
