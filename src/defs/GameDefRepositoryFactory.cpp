/*
 * Answers table queries from two caches: parsed JSON trees by resource location and decoded tables
 * by record type. LoadTable tries the decoded table first, then takes the registration, gets the
 * tree from Resource and passes the rows to the decoder stored at registration. A type has to be
 * registered before its first query, otherwise the query throws.
 */
#include "defs/GameDefRepositoryFactory.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/platform/JsonReader.h"
#include "engine/resources/Resources.h"
#include "util/TypeName.h"

GameDefRepositoryFactory::GameDefRepositoryFactory()
    : GameDefRepositoryFactory([](const std::string& location) { return engine::Resources::LoadText(location); }) {}

GameDefRepositoryFactory::GameDefRepositoryFactory(TextLoader loader) : _loader(std::move(loader)) {}

void GameDefRepositoryFactory::Register(StoreEntityInformation information, Decoder decode) {
  // Copied out first, because the next line moves the information away.
  const std::type_index type = information.entityType;
  _entityInformations.insert_or_assign(type, Registration{std::move(information), std::move(decode)});
}

const StoreEntityInformation* GameDefRepositoryFactory::GetStoreEntityInformation(const std::type_info& type) const {
  auto it = _entityInformations.find(type);
  return it == _entityInformations.end() ? nullptr : &it->second.information;
}

// A table is cached only after its decoder has returned. A query that throws leaves no table
// behind, so the next one tries again.
std::shared_ptr<void> GameDefRepositoryFactory::LoadTable(const std::type_info& type) {
  if (auto cached = _decodedDataCache.find(type); cached != _decodedDataCache.end()) return cached->second;
  auto registration = _entityInformations.find(type);
  if (registration == _entityInformations.end()) {
    throw std::invalid_argument(zub::ShortTypeName(type) +
                                ": no definition table is registered for this type (AddConfigTableMeta)");
  }
  const StoreEntityInformation& information = registration->second.information;
  std::shared_ptr<const nlohmann::json> tree = Resource(information.resourceLocation);
  // The lookup on a const tree below requires the key to exist, so a missing one has to be caught
  // here.
  if (!tree->is_object() || !tree->contains(information.keySpace)) {
    throw std::invalid_argument("keySpace not found error " + information.keySpace);
  }
  Rows rows;
  const nlohmann::json& member = (*tree)[information.keySpace];
  // A key space that holds something other than an array gives no rows and so an empty table, not
  // an error.
  if (member.is_array()) {
    rows.reserve(member.size());
    // Aliasing pointers: each row keeps the whole cached tree alive without a copy.
    for (const auto& row : member) rows.emplace_back(tree, &row);
  }
  std::shared_ptr<void> table = registration->second.decode(rows);
  _decodedDataCache.emplace(type, table);
  return table;
}

std::shared_ptr<const nlohmann::json> GameDefRepositoryFactory::Resource(const std::string& location) {
  if (auto cached = _jsonFileDataCache.find(location); cached != _jsonFileDataCache.end()) return cached->second;
  std::optional<std::string> text = _loader(location);
  if (!text) throw std::invalid_argument("resource not found error " + location);
  nlohmann::json parsed;
  try {
    parsed = engine::JsonReader::Parse(*text);
  } catch (const engine::JsonReadError& e) {
    throw std::invalid_argument(location + ": the resource is not JSON: " + e.what());
  }
  // Held const because the rows of every table from this resource point into this one tree.
  auto tree = std::make_shared<const nlohmann::json>(std::move(parsed));
  _jsonFileDataCache.emplace(location, tree);
  return tree;
}
