#pragma once
// A preference store held in memory, for tests and as the default before start-up picks the
// real one. The file-backed store builds on it and writes each change behind the game.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>

#include "engine/prefs/PreferenceStore.h"

namespace engine {

class MemoryPreferenceStore : public PreferenceStore {
 public:
  MemoryPreferenceStore();
  ~MemoryPreferenceStore() override;

  bool HasKey(const std::string& key) const override;
  int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const override;
  void SetInt(const std::string& key, int32_t value) override;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  bool Save() override { return true; }
  bool Persists() const override { return true; }

  // Every key and value as one JSON object, so a run can start again from exactly this
  // state (recordings keep it); Restore replaces the values and fails on anything else.
  std::string Snapshot() const;
  bool Restore(const std::string& snapshot);

 protected:
  // Called after every change (a value set to what it already was is none); the values are
  // already updated.
  virtual void OnChanged() {}
  nlohmann::json& Values() { return *_values; }
  const nlohmann::json& Values() const { return *_values; }

 private:
  void WarnKindOnce(const std::string& key, const char* wanted) const;

  std::unique_ptr<nlohmann::json> _values;
  // A mismatched key is reported once until it is written again, so a value read every
  // frame does not flood the log.
  mutable std::set<std::string> _warnedKeys;
};

}  // namespace engine
