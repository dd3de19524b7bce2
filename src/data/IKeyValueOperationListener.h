#pragma once
// A template's backing medium: told before every read, so that it can load the stored
// records into memory, and after every write, so that it can store memory again.

#include <string>
#include <typeinfo>
#include <vector>

namespace zub::data {

// A template's records as a listener sees them.
template <class T>
class IKeyValueStore {
 public:
  virtual ~IKeyValueStore() = default;
  // Adds or replaces each record by its id; records absent from `entities` stay.
  virtual void SetAll(const std::vector<T>& entities) = 0;
  virtual std::vector<T> GetAll() const = 0;
};

template <class T>
class IKeyValueOperationListener {
 public:
  virtual ~IKeyValueOperationListener() = default;
  virtual void OnBeforeRead(const std::string& keySpace, const std::type_info& domainType,
                            IKeyValueStore<T>& store) = 0;
  virtual void OnAfterWrite(const std::string& keySpace, const std::type_info& domainType,
                            IKeyValueStore<T>& store) = 0;
};

}  // namespace zub::data
