#pragma once
// What a repository asks of its template: records of one type kept by id.

#include <cstdint>
#include <optional>
#include <vector>

#include "data/Sort.h"

namespace zub::data {

template <class T, class ID>
class IKeyValueOperations {
 public:
  virtual ~IKeyValueOperations() = default;

  // Under the record's own id (std::invalid_argument when it carries none).
  virtual T Insert(const T& entity) = 0;
  virtual T Insert(const ID& id, const T& entity) = 0;
  virtual T Update(const ID& id, const T& entity) = 0;
  virtual std::optional<T> FindById(const ID& id) = 0;
  virtual std::vector<T> FindAll() = 0;
  virtual void DeleteAll() = 0;
  virtual std::vector<T> FindAll(const Sort& sort) = 0;
  // What is in memory; no read through a listener.
  virtual int64_t Count() = 0;
  // The removed record; nullopt when there was none.
  virtual std::optional<T> DeleteById(const ID& id) = 0;
};

}  // namespace zub::data
