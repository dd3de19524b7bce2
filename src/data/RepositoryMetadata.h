#pragma once
// The record and id types a repository type names through IRepository<T, ID>.

#include <optional>
#include <typeindex>

#include "data/IRepository.h"

namespace zub::data {

template <class T, class ID>
struct RepositoryTypes {
  using DomainType = T;
  using IdType = ID;
};

// Overload resolution finds the IRepository base of any repository type, however deep.
template <class T, class ID>
RepositoryTypes<T, ID> DeduceRepositoryTypes(const IRepository<T, ID>*);

template <class R>
concept RepositoryType = requires(const R* repository) {
  DeduceRepositoryTypes(repository);
};

struct RepositoryMetadata {
  // Both empty for a type that is no IRepository.
  std::optional<std::type_index> idType;
  std::optional<std::type_index> domainType;
  std::type_index repositoryInterface;

  template <class R>
  static RepositoryMetadata Of() {
    if constexpr (RepositoryType<R>) {
      using Types = decltype(DeduceRepositoryTypes(static_cast<const R*>(nullptr)));
      return {typeid(typename Types::IdType), typeid(typename Types::DomainType), typeid(R)};
    } else {
      return {std::nullopt, std::nullopt, typeid(R)};
    }
  }
};

}  // namespace zub::data
