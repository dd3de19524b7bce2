/*
 * Answers repository calls through two shared collaborators: the entity information reads ids off
 * records, and the operations hold the records. Saving takes the id and the newness from the first
 * and passes the record to the second. Sorted, paged and predicate queries fetch all records and
 * narrow them down in memory, so their cost grows with the whole store.
 */
#pragma once
// A repository over a key-value template: saving, finding, deleting, counting, sorting,
// paging and predicate queries for one record type.
//
// The factory (DefaultRepositoryFactory) sets `operations` and `entityInformation`; an
// operation that needs one of them before that raises std::invalid_argument.
//
// findAll(pageable) sorts every record by the request's sort and returns the records of the
// page's range [offset, offset + size), with the number of all records as the total.

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "data/IEntityInformation.h"
#include "data/IKeyValueOperations.h"
#include "data/IRepository.h"

namespace zub::data {

template <class T, class ID>
class KeyValueRepository : public virtual ICrudRepository<T, ID>,
                           public virtual IReadonlyRepository<T, ID>,
                           public virtual IPagingAndSortingRepository<T, ID>,
                           public IQuerydslPredicateExecutor<T> {
 public:
  using Operations = IKeyValueOperations<T, ID>;
  using Information = IEntityInformation<T, ID>;

  // Lets a caller check the wiring up front instead of at the first operation.
  void AfterPropertiesSet() const {
    RequireInformation();
    RequireOperations();
  }

  T Save(const T& entity) override {
    // Reading the id first refuses a record without one. An integer id of 0 then goes to Insert
    // and 12 to Update, while a text id that gets this far is not empty and so takes Update.
    const ID id = RequireInformation().GetRequiredId(entity);
    if (RequireInformation().IsNew(entity)) return RequireOperations().Insert(id, entity);
    return RequireOperations().Update(id, entity);
  }

  std::vector<T> SaveAll(const std::vector<T>& entities) override {
    std::vector<T> saved;
    saved.reserve(entities.size());
    // Records are saved one by one: if the third throws, the first two stay stored.
    for (const T& entity : entities) saved.push_back(Save(entity));
    return saved;
  }

  // Goes through FindById, so it also reads through a listener and refuses an empty text id.
  bool ExistsById(const ID& id) override { return FindById(id).has_value(); }

  std::optional<T> FindById(const ID& id) override {
    if constexpr (std::is_same_v<ID, std::string>) {
      if (id.empty()) throw std::invalid_argument("The given id must not be null!");
    }
    return RequireOperations().FindById(id);
  }

  std::vector<T> FindAll() override { return RequireOperations().FindAll(); }
  std::vector<T> FindAll(const Sort& sort) override { return RequireOperations().FindAll(sort); }

  Page<T> findAll(const IPageable& pageable) override {
    // Must come before Count, which looks at memory only: the find is what lets a listener load
    // the stored records.
    std::vector<T> sorted = FindAll(pageable.sort());
    const int64_t total = RequireOperations().Count();
    const auto size = static_cast<int64_t>(sorted.size());
    // Both ends are clamped to the list. With 25 records and size 10, offset 20 gives [20, 25),
    // and offset 40 gives [25, 25), an empty page.
    const int64_t begin = std::min(pageable.offset(), size);
    const int64_t end = std::min(begin + pageable.pageSize(), size);
    std::vector<T> content(sorted.begin() + begin, sorted.begin() + end);
    // Page stores a concrete PageRequest, so the request is rebuilt from the interface's values
    // and its range checks apply here.
    return Page<T>(std::move(content), PageRequest(pageable.pageNo(), pageable.pageSize(), pageable.sort()), total);
  }

  void Delete(const T& entity) override { DeleteById(RequireInformation().GetRequiredId(entity)); }
  // The removed record is dropped, so deleting an id that is not stored passes silently.
  void DeleteById(const ID& id) { RequireOperations().DeleteById(id); }
  void DeleteAll() override { RequireOperations().DeleteAll(); }
  void DeleteAll(const std::vector<T>& entities) override {
    for (const T& entity : entities) Delete(entity);
  }
  int64_t Count() override { return RequireOperations().Count(); }

  std::optional<T> FindOne(const Predicate<T>& predicate) override {
    RequirePredicate(predicate);
    // The loop runs over a list of copies, so the match can be moved out without touching the
    // store. The first match in FindAll order wins, and further ones go unreported.
    for (T& entity : FindAll()) {
      if (predicate(entity)) return std::move(entity);
    }
    return std::nullopt;
  }
  std::vector<T> FindAll(const Predicate<T>& predicate) override { return Matching(FindAll(), predicate); }
  std::vector<T> FindAll(const Predicate<T>& predicate, const Sort& sort) override {
    return Matching(FindAll(sort), predicate);
  }

  const std::shared_ptr<Information>& entityInformation() const { return _entityInformation; }
  void entityInformation(std::shared_ptr<Information> information) { _entityInformation = std::move(information); }
  const std::shared_ptr<Operations>& operations() const { return _operations; }
  void operations(std::shared_ptr<Operations> operations) { _operations = std::move(operations); }

 private:
  Information& RequireInformation() const {
    if (!_entityInformation) throw std::invalid_argument("EntityInformation must not be null!");
    return *_entityInformation;
  }
  Operations& RequireOperations() const {
    if (!_operations) throw std::invalid_argument("KeyValueOperations must not be null!");
    return *_operations;
  }
  static void RequirePredicate(const Predicate<T>& predicate) {
    if (!predicate) throw std::invalid_argument("predicate null");
  }
  // Takes the list by value so that matches can be moved out of it. Their order is kept, so sorted
  // input gives sorted output.
  static std::vector<T> Matching(std::vector<T> records, const Predicate<T>& predicate) {
    RequirePredicate(predicate);
    std::vector<T> out;
    for (T& entity : records) {
      if (predicate(entity)) out.push_back(std::move(entity));
    }
    return out;
  }

  // Both stay null until the setters run, which is why the methods reach them through the Require
  // functions.
  std::shared_ptr<Information> _entityInformation;
  std::shared_ptr<Operations> _operations;
};

}  // namespace zub::data
