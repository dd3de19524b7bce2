#pragma once
// What the framework needs to know about a record type: its id and its key space.

#include <optional>
#include <string>
#include <typeinfo>

#include "util/Value.h"

namespace zub::data {

template <class T, class ID>
class IEntityInformation {
 public:
  virtual ~IEntityInformation() = default;

  virtual const std::type_info& GetDomainType() const = 0;
  // Integer ids are new at 0, text ids when empty; other id types cannot tell and raise
  // std::invalid_argument.
  virtual bool IsNew(const T& entity) const = 0;
  // Nullopt when the record carries no id (an empty text id).
  virtual std::optional<ID> GetId(const T& entity) const = 0;
  // std::invalid_argument when the record carries no id.
  virtual ID GetRequiredId(const T& entity) const = 0;
  // The id property's type as the record describes it.
  virtual TypeId GetIdType() const = 0;
  // Nullopt when the type declares none.
  virtual const std::optional<std::string>& GetKeySpace() const = 0;
};

}  // namespace zub::data
