#pragma once
// What every key-value template shares: inserting by the record's own id, sorting, counting
// and the listener that keeps a backing medium in step (IKeyValueOperationListener).

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/IKeyValueOperationListener.h"
#include "data/IKeyValueOperations.h"
#include "data/MappingContext.h"
#include "data/PropertyComparator.h"
#include "data/Sort.h"

namespace zub::data {

template <Described T, EntityId ID>
class BasedKeyValueTemplate : public IKeyValueOperations<T, ID> {
 public:
  using Listener = IKeyValueOperationListener<T>;

  BasedKeyValueTemplate(std::shared_ptr<MappingContext> context, std::shared_ptr<Listener> onChange)
      : mappingContext(context ? std::move(context) : std::make_shared<MappingContext>()),
        listener(std::move(onChange)) {}

  using IKeyValueOperations<T, ID>::Insert;
  using IKeyValueOperations<T, ID>::FindAll;

  T Insert(const T& entity) override { return Insert(Information()->GetRequiredId(entity), entity); }

  // Sorted by a stable sort, so records the orders cannot tell apart keep the store's order.
  std::vector<T> FindAll(const Sort& sort) override {
    std::optional<Comparer<T>> comparator = ResolveSortComparator(sort);
    std::vector<T> list = FindAll();
    if (comparator) {
      std::stable_sort(list.begin(), list.end(), [&](const T& a, const T& b) { return (*comparator)(a, b) < 0; });
    }
    return list;
  }

  int64_t Count() override { return static_cast<int64_t>(StoreSize()); }

  // The first order decides, each later one breaks the ties of those before it; none for
  // an unsorted sort.
  static std::optional<Comparer<T>> ResolveSortComparator(const Sort& sort) {
    std::optional<Comparer<T>> result;
    for (const Order& order : sort) {
      PropertyComparator<T> comparator(order.property);
      if (order.direction == Direction::DESC) comparator.Desc();
      result = result ? ComparerUtils::ThenComparing<T>(std::move(*result), comparator) : Comparer<T>(comparator);
    }
    return result;
  }

  // Empty when the record type declares no key space.
  std::string ResolveKeySpace() const { return Information()->GetKeySpace().value_or(""); }

  std::shared_ptr<MappingContext> mappingContext;
  std::shared_ptr<Listener> listener;

 protected:
  virtual size_t StoreSize() const = 0;

  std::shared_ptr<IEntityInformation<T, ID>> Information() const {
    return mappingContext->template GetEntityInformation<T, ID>();
  }
};

}  // namespace zub::data
