#pragma once
// Creates repositories from their declared types. A KeyValueRepository<T, ID> (or a type
// derived from one) comes back wired to a map template of its own and to T's entity
// information; a type marked RepositoryBean::PlayerPrefs also gets the preference-store
// handler, so its records survive restarts. Any other repository type comes back freshly
// made and unwired.
//
// A record type without an id property, or a preference-store repository whose record type
// declares no key space, is refused here with ZubDataException naming the type.

#include <memory>
#include <type_traits>
#include <utility>

#include "data/IdMap.h"
#include "data/KeyValueRepository.h"
#include "data/MapKeyValueTemplate.h"
#include "data/MappingContext.h"
#include "data/PersistentDataHandler.h"
#include "data/PlayerPrefsHandler.h"
#include "data/RepositoryBean.h"
#include "data/RepositoryMetadata.h"
#include "data/ResourcesHandler.h"
#include "data/ZubDataException.h"

namespace zub::data {

class DefaultRepositoryFactory {
 public:
  // `preferences` serves the repositories marked for the preference store.
  explicit DefaultRepositoryFactory(PreferenceStoreProvider preferences) : _preferences(std::move(preferences)) {}

  template <class R>
  static RepositoryMetadata GetRepositoryMetadata() {
    return RepositoryMetadata::Of<R>();
  }

  template <RepositoryType R>
  std::shared_ptr<R> GetRepository() const {
    static_assert(std::is_default_constructible_v<R>, "a repository type needs a parameterless constructor");
    auto repository = std::make_shared<R>();
    using Types = decltype(DeduceRepositoryTypes(static_cast<const R*>(nullptr)));
    using T = typename Types::DomainType;
    using ID = typename Types::IdType;
    if constexpr (std::is_base_of_v<KeyValueRepository<T, ID>, R>) {
      auto information = mappingContext->GetEntityInformation<T, ID>();
      // Every operation needs the id: better to refuse the type now than at a save.
      information->GetIdType();
      auto operations = std::make_shared<MapKeyValueTemplate<T, ID>>(IdMap<ID, T>{}, mappingContext,
                                                                     Listener<T>(RepositoryBeanOf<R>(), *information));
      repository->operations(std::move(operations));
      repository->entityInformation(std::move(information));
    }
    return repository;
  }

  std::shared_ptr<MappingContext> mappingContext = std::make_shared<MappingContext>();

 private:
  template <class T, class Information>
  std::shared_ptr<IKeyValueOperationListener<T>> Listener(RepositoryBean bean, const Information& information) const {
    switch (bean) {
      case RepositoryBean::PlayerPrefs:
        if (!information.GetKeySpace() || information.GetKeySpace()->empty()) {
          throw ZubDataException(Describe<T>().TypeName() +
                                 " declares no key space (kKeySpace), so the preference store has no key for it");
        }
        return std::make_shared<PlayerPrefsHandler<T>>(_preferences);
      case RepositoryBean::Resources:
        return std::make_shared<ResourcesHandler<T>>();
      case RepositoryBean::PersistentDataPath:
        return std::make_shared<PersistentDataHandler<T>>();
      default:
        return nullptr;
    }
  }

  PreferenceStoreProvider _preferences;
};

}  // namespace zub::data
