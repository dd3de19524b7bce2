#pragma once
// Keeps a template's records in the device preference store: under the key space as key,
// the JSON array of all records (EntityJson's form).
//
// Before a read the stored records are merged into memory (added or replaced by id). A read
// never raises: a stored array in which some records do not convert loads the records that
// do and logs the rest. Since every write replaces the key with what memory holds, the
// unreadable text is first kept aside under "<key space>.corrupt-<unix time>" and the key
// then holds the readable records only, so the loss is reported once and nothing is lost.
// After a write the whole in-memory set replaces the stored array; a write that fails (the
// store cannot be written) is logged and raised.

#include <cstddef>
#include <exception>
#include <functional>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "data/EntityJson.h"
#include "data/IKeyValueOperationListener.h"

namespace engine {
class PreferenceStore;
}

namespace zub::data {

// The store is looked up at each use: the application may replace it after start-up.
using PreferenceStoreProvider = std::function<engine::PreferenceStore&()>;

// The parts that do not depend on the record type.
class PlayerPrefsStorage {
 public:
  static constexpr const char* TAG = "PlayerPrefsHandler";

  explicit PlayerPrefsStorage(PreferenceStoreProvider store) : _store(std::move(store)) {}

  std::string Load(const std::string& keySpace) const;
  // ZubDataException when the store cannot write it.
  void Store(const std::string& keySpace, const std::string& text) const;

  void LogEmpty(const std::string& keySpace, const std::type_info& domainType, const std::string& text) const;
  void LogLoaded(const std::string& keySpace, const std::type_info& domainType, const std::string& text,
                 size_t count) const;
  void LogLoadError(const std::string& keySpace, const std::type_info& domainType, const std::string& error) const;
  void LogSaved(const std::string& keySpace, size_t count, const std::string& text) const;
  void LogSaveError(const std::string& keySpace, const std::type_info& domainType, const std::string& error) const;
  // Keeps `text` under a key of its own, then stores `readable` under the key space; once
  // per distinct text. Failures are logged.
  void KeepAside(const std::string& keySpace, const std::string& text, const std::string& readable);

  static bool IsBlank(const std::string& text);

 private:
  PreferenceStoreProvider _store;
  std::set<std::string> _keptAside;
};

template <Described T>
class PlayerPrefsHandler : public IKeyValueOperationListener<T> {
 public:
  static constexpr const char* TAG = PlayerPrefsStorage::TAG;

  explicit PlayerPrefsHandler(PreferenceStoreProvider store) : _storage(std::move(store)) {}

  void OnBeforeRead(const std::string& keySpace, const std::type_info& domainType, IKeyValueStore<T>& store) override {
    std::string text;
    try {
      text = _storage.Load(keySpace);
      if (PlayerPrefsStorage::IsBlank(text)) {
        _storage.LogEmpty(keySpace, domainType, text);
        return;
      }
      std::string problems;
      Value::Array readable;
      const Value::Array rows = EntityJson::ParseArray(text);
      for (size_t i = 0; i < rows.size(); ++i) {
        try {
          store.SetAll({EntityJson::FromRow<T>(rows[i])});
          readable.push_back(rows[i]);
        } catch (const std::exception& e) {
          problems += (problems.empty() ? "" : "; ") + std::string("record ") + std::to_string(i) + ": " + e.what();
        }
      }
      _storage.LogLoaded(keySpace, domainType, text, readable.size());
      if (!problems.empty()) {
        _storage.LogLoadError(keySpace, domainType, problems);
        _storage.KeepAside(keySpace, text, EntityJson::Write(readable));
      }
    } catch (const std::exception& e) {
      _storage.LogLoadError(keySpace, domainType, e.what());
      if (!PlayerPrefsStorage::IsBlank(text)) _storage.KeepAside(keySpace, text, EntityJson::Write({}));
    }
  }

  void OnAfterWrite(const std::string& keySpace, const std::type_info& domainType, IKeyValueStore<T>& store) override {
    try {
      const std::vector<T> records = store.GetAll();
      Value::Array rows;
      rows.reserve(records.size());
      for (const T& record : records) rows.push_back(EntityJson::ToRow(record));
      const std::string text = EntityJson::Write(rows);
      _storage.Store(keySpace, text);
      _storage.LogSaved(keySpace, records.size(), text);
    } catch (const std::exception& e) {
      _storage.LogSaveError(keySpace, domainType, e.what());
      throw;
    }
  }

 private:
  PlayerPrefsStorage _storage;
};

}  // namespace zub::data
