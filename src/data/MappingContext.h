#pragma once
// Hands out the entity information of record types. Builds it afresh on every call: it is
// a scan of a short field list, and no caller asks often enough for a cache to matter.

#include <memory>

#include "data/EntityInformation.h"

namespace zub::data {

class MappingContext {
 public:
  template <Described T, EntityId ID>
  std::shared_ptr<IEntityInformation<T, ID>> GetEntityInformation() const {
    return EntityInformation<T, ID>::From();
  }
};

}  // namespace zub::data
