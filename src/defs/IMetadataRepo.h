#pragma once
// Read-only access to definition tables by record type: every record of a table, or the
// one with an id. Tables are registered and loaded by GameDefRepositoryFactory.

#include <cstdint>
#include <memory>
#include <optional>
#include <typeinfo>
#include <vector>

#include "data/MapKeyValueTemplate.h"

class IMetadataRepo {
 public:
  template <class T>
  using Table = zub::data::MapKeyValueTemplate<T, int32_t>;

  virtual ~IMetadataRepo() = default;

  // In the order each id first appears in the rows. std::invalid_argument naming the type
  // when it was never registered, or when its resource or key space is missing.
  template <class T>
  std::vector<T> FindAll() {
    return LoadedTable<T>().FindAll();
  }
  // Nullopt when no row has the id.
  template <class T>
  std::optional<T> FindById(int32_t id) {
    return LoadedTable<T>().FindById(id);
  }

 protected:
  template <class T>
  Table<T>& LoadedTable() {
    return *std::static_pointer_cast<Table<T>>(LoadTable(typeid(T)));
  }
  // The table of a registered type as a Table<T>, loaded on first use.
  virtual std::shared_ptr<void> LoadTable(const std::type_info& type) = 0;
};
