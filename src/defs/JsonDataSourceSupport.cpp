/*
 * Looks up members by name in the JSON row kept with a record; a record without a row has none.
 */
#include "defs/JsonDataSourceSupport.h"

#include <nlohmann/json.hpp>

#include "defs/JsonValueUtils.h"

// A member holding JSON null counts as present here, although GetSourceValue returns nullopt for
// it.
bool JsonDataSourceSupport::HasSource(const std::string& name) const {
  return _sourceJsonData && JsonValueUtils::FindMember(*_sourceJsonData, name) != nullptr;
}

std::optional<std::string> JsonDataSourceSupport::GetSourceValue(const std::string& name) const {
  if (!_sourceJsonData) return std::nullopt;
  const nlohmann::json* member = JsonValueUtils::FindMember(*_sourceJsonData, name);
  if (member == nullptr || member->is_null()) return std::nullopt;
  return ConvertUtils::JsonText(*member);
}
