/*
 * Serves the template operations from a vector that is searched front to back, reading each
 * record's id through the entity information. No index is kept beside the list, so a lookup costs
 * a scan. Finds hand out copies, and changing one leaves the store as it was.
 */
#pragma once
// Records kept in a plain list, without a listener. Insert refuses an id that is already
// there; Update appends whatever it is given, so an id may then appear twice, and finds
// see the earlier record.

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "data/BasedKeyValueTemplate.h"

namespace zub::data {

template <Described T, EntityId ID>
class EnumerableValueTemplate : public BasedKeyValueTemplate<T, ID> {
  using Base = BasedKeyValueTemplate<T, ID>;

 public:
  explicit EnumerableValueTemplate(std::vector<T> store = {}, std::shared_ptr<MappingContext> context = nullptr)
      : Base(std::move(context), nullptr), _store(std::move(store)) {}

  using Base::FindAll;
  using Base::Insert;

  std::optional<T> FindById(const ID& id) override {
    auto it = Position(id);
    return it == _store.end() ? std::nullopt : std::optional<T>(*it);
  }
  bool ContainsId(const ID& id) { return Position(id) != _store.end(); }

  // The id argument only serves the duplicate check. Later lookups go by the id the record itself
  // carries, so the two must agree.
  T Insert(const ID& id, const T& entity) override {
    if (ContainsId(id)) {
      throw std::invalid_argument("Cannot insert existing object with id " + ObjectUtils::NullSafeToString(id) +
                                  "!. Please use update.");
    }
    _store.push_back(entity);
    return entity;
  }

  T Update(const ID& /*id*/, const T& entity) override {
    _store.push_back(entity);
    return entity;
  }

  // Removes the first match only: with two records under id 7, the first is returned and a
  // following FindById(7) finds the second.
  std::optional<T> DeleteById(const ID& id) override {
    auto it = Position(id);
    if (it == _store.end()) return std::nullopt;
    // Moved out before the erase, which destroys the element and invalidates the iterator.
    std::optional<T> removed(std::move(*it));
    _store.erase(it);
    return removed;
  }

  void DeleteAll() override { _store.clear(); }
  std::vector<T> FindAll() override { return _store; }
  const std::vector<T>& GetStore() const { return _store; }

 protected:
  size_t StoreSize() const override { return _store.size(); }

 private:
  typename std::vector<T>::iterator Position(const ID& id) {
    auto information = this->Information();
    // GetId yields an optional, and an empty one equals no id, so records without an id are passed
    // over.
    return std::find_if(_store.begin(), _store.end(),
                        [&](const T& entity) { return information->GetId(entity) == id; });
  }

  std::vector<T> _store;
};

}  // namespace zub::data
