/*
 * Splits repository work into abstract capabilities that a concrete class combines: lookups,
 * saving and deleting, sorted and paged reads, and predicate queries. The first three derive
 * virtually from one common base, so a class taking several still holds a single base and its type
 * names stay unambiguous. The predicate interface stands apart and depends on the record type
 * alone.
 */
#pragma once
// The repository interfaces. IRepository<T, ID> names the record and id types; the factory
// reads them from it (RepositoryMetadata).

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "data/Page.h"
#include "data/PageRequest.h"
#include "data/Sort.h"

namespace zub::data {

template <class T, class ID>
class IRepository {
 public:
  using DomainType = T;
  using IdType = ID;
  virtual ~IRepository() = default;
};

template <class T, class ID>
class IReadonlyRepository : public virtual IRepository<T, ID> {
 public:
  virtual bool ExistsById(const ID& id) = 0;
  virtual std::vector<T> FindAll() = 0;
  virtual std::optional<T> FindById(const ID& id) = 0;
};

// Repeats the lookups of IReadonlyRepository with the same signatures, so one override in a class
// deriving from both serves both.
template <class T, class ID>
class ICrudRepository : public virtual IRepository<T, ID> {
 public:
  virtual T Save(const T& entity) = 0;
  virtual std::vector<T> SaveAll(const std::vector<T>& entities) = 0;
  virtual bool ExistsById(const ID& id) = 0;
  virtual std::optional<T> FindById(const ID& id) = 0;
  virtual std::vector<T> FindAll() = 0;
  virtual void Delete(const T& entity) = 0;
  virtual void DeleteAll(const std::vector<T>& entities) = 0;
  virtual void DeleteAll() = 0;
  virtual int64_t Count() = 0;
};

template <class T, class ID>
class IPagingAndSortingRepository : public virtual IRepository<T, ID> {
 public:
  virtual std::vector<T> FindAll(const Sort& sort) = 0;
  // The small f makes this a separate name, outside the FindAll overloads.
  virtual Page<T> findAll(const IPageable& pageable) = 0;
};

// May be empty, and calling an empty std::function throws, so implementations have to test it
// first.
template <class T>
using Predicate = std::function<bool(const T&)>;

template <class T>
class IQuerydslPredicateExecutor {
 public:
  virtual ~IQuerydslPredicateExecutor() = default;
  virtual std::optional<T> FindOne(const Predicate<T>& predicate) = 0;
  virtual std::vector<T> FindAll(const Predicate<T>& predicate) = 0;
  virtual std::vector<T> FindAll(const Predicate<T>& predicate, const Sort& sort) = 0;
};

}  // namespace zub::data
