#pragma once
// The device key-value store: integers and texts by key.
//
// Reads never throw: an absent key, or a value of the other kind (text where an integer is
// asked), gives the caller's default. Callers test presence with HasKey first when they must
// tell "absent" from "default".

#include <cstdint>
#include <string>

namespace engine {

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  virtual bool HasKey(const std::string& key) const = 0;
  virtual int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const = 0;
  virtual void SetInt(const std::string& key, int32_t value) = 0;
  virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  // Waits until every change so far is on the medium (a store writing behind finishes its
  // writes, and tries a failed one again); true when the stored state matches memory.
  virtual bool Save() = 0;
  // Without waiting: false when changes are known to stay in memory (the store cannot
  // write, or its last write failed).
  virtual bool Persists() const = 0;
};

}  // namespace engine
