#pragma once
// The repository facade over definition tables. A record type is registered with the text
// resource and the key space that hold its rows; its first query loads the rows and keeps
// them, keyed by the record's id, for the factory's life. Each resource is read once,
// however many tables it holds.
//
// A row becomes a record by copying the row's members onto the record's described fields
// (letter case ignored, values that do not convert left at their defaults), attaching the
// row to the record and calling its Initialize(), which fills what the row names
// differently. A later row with an id already seen replaces that record in its place.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "data/IdMap.h"
#include "data/KeyValueRepository.h"
#include "data/MappingContext.h"
#include "data/RepositoryMetadata.h"
#include "defs/BasedDef.h"
#include "defs/IMetadataRepo.h"
#include "defs/JsonDataSourceSupport.h"
#include "defs/JsonValueUtils.h"
#include "defs/StoreEntityInformation.h"

class GameDefRepositoryFactory : public IMetadataRepo {
 public:
  using TextLoader = std::function<std::optional<std::string>(const std::string& location)>;
  // Each row with the resource's whole tree kept alive behind it.
  using Rows = std::vector<std::shared_ptr<const nlohmann::json>>;

  // Reads text resources from the game's resource store.
  GameDefRepositoryFactory();
  explicit GameDefRepositoryFactory(TextLoader loader);

  // Registers, or registers again; a table already loaded stays as it was loaded.
  template <zub::Described T>
  void AddConfigTableMeta(std::string resourceLocation, std::string keySpace) {
    auto mappingContext = _mappingContext;
    Register(StoreEntityInformation{std::move(resourceLocation), std::move(keySpace), typeid(T)},
             [mappingContext](const Rows& rows) -> std::shared_ptr<void> {
               auto information = mappingContext->GetEntityInformation<T, int32_t>();
               zub::data::IdMap<int32_t, T> records;
               for (const auto& row : rows) {
                 T record{};
                 JsonValueUtils::CopyProperties(*row, record, true);
                 if constexpr (std::is_base_of_v<JsonDataSourceSupport, T>) record.SetSourceJsonData(row);
                 if constexpr (std::is_base_of_v<BasedDef, T>) record.Initialize();
                 records.Set(information->GetRequiredId(record), std::move(record));
               }
               return std::make_shared<Table<T>>(std::move(records), mappingContext, nullptr);
             });
  }

  // The first record that satisfies the predicate, or nullopt.
  template <class T>
  std::optional<T> FindOne(const std::function<bool(const T&)>& predicate) {
    for (T& record : FindAll<T>()) {
      if (predicate(record)) return std::move(record);
    }
    return std::nullopt;
  }

  // A repository type over a registered table: a KeyValueRepository<E, int32_t> (or a type
  // derived from one) is given E's loaded table as its store and E's entity information;
  // any other repository type comes back freshly made and unwired. The table is shared
  // with this factory's own queries.
  template <zub::data::RepositoryType R>
  std::shared_ptr<R> GetRepository() {
    auto repository = std::make_shared<R>();
    using Types = decltype(zub::data::DeduceRepositoryTypes(static_cast<const R*>(nullptr)));
    using E = typename Types::DomainType;
    using K = typename Types::IdType;
    if constexpr (std::is_same_v<K, int32_t> && std::is_base_of_v<zub::data::KeyValueRepository<E, K>, R>) {
      repository->operations(std::static_pointer_cast<Table<E>>(LoadTable(typeid(E))));
      repository->entityInformation(_mappingContext->GetEntityInformation<E, K>());
    }
    return repository;
  }

  // Null when the type is not registered.
  const StoreEntityInformation* GetStoreEntityInformation(const std::type_info& type) const;

 protected:
  std::shared_ptr<void> LoadTable(const std::type_info& type) override;

 private:
  using Decoder = std::function<std::shared_ptr<void>(const Rows&)>;
  struct Registration {
    StoreEntityInformation information;
    Decoder decode;
  };

  void Register(StoreEntityInformation information, Decoder decode);
  std::shared_ptr<const nlohmann::json> Resource(const std::string& location);

  TextLoader _loader;
  std::map<std::type_index, Registration> _entityInformations;
  std::map<std::string, std::shared_ptr<const nlohmann::json>> _jsonFileDataCache;
  std::map<std::type_index, std::shared_ptr<void>> _decodedDataCache;
  std::shared_ptr<zub::data::MappingContext> _mappingContext = std::make_shared<zub::data::MappingContext>();
};
