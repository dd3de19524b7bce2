/*
 * Reads typed members from one JSON row and turns each failure into a DefinitionError that starts
 * with the row's location. The required reads go through Require for presence and then convert;
 * TextOrNull is the lenient route. Fail builds the message from Where, so file, section and index
 * are stored only for reporting.
 */
#include "defs/DefRow.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "defs/DefinitionError.h"
#include "defs/JsonValueUtils.h"
#include "engine/log/Log.h"
#include "util/ConvertUtils.h"

// The row is held by reference, not copied, so the JSON must outlive this object.
DefRow::DefRow(std::string file, std::string section, size_t index, const nlohmann::json& row)
    : _file(std::move(file)), _section(std::move(section)), _index(index), _row(row) {
  if (!_row.is_object()) {
    throw DefinitionError(Where() + ": row is " + std::string(_row.type_name()) + ", not an object");
  }
}

// True for a member that is null as well, so a required read after it can still raise.
bool DefRow::Has(const std::string& name) const { return JsonValueUtils::FindMember(_row, name) != nullptr; }

const nlohmann::json& DefRow::Require(const std::string& name) const {
  const nlohmann::json* member = JsonValueUtils::FindMember(_row, name);
  // Fail never returns, so the pointer is not null on the next line.
  if (member == nullptr) Fail(name, "is missing");
  if (member->is_null()) Fail(name, "is null");
  return *member;
}

int32_t DefRow::Int(const std::string& name) const {
  // Kept outside the try, so a missing or null member is reported as such and not wrapped as "is
  // not an integer".
  const nlohmann::json& member = Require(name);
  try {
    return JsonValueUtils::ToInt32(member);
  } catch (const std::exception& e) {
    Fail(name, std::string("is not an integer (") + e.what() + ")");
  }
}

float DefRow::Float(const std::string& name) const {
  const nlohmann::json& member = Require(name);
  try {
    return ConvertUtils::ConvertTo<float>(zub::Value(ConvertUtils::JsonText(member)));
  } catch (const std::exception& e) {
    Fail(name, std::string("is not a number (") + e.what() + ")");
  }
}

std::string DefRow::Text(const std::string& name) const { return ConvertUtils::JsonText(Require(name)); }

std::optional<std::string> DefRow::TextOrNull(const std::string& name) const {
  const nlohmann::json* member = JsonValueUtils::FindMember(_row, name);
  if (member == nullptr || member->is_null()) return std::nullopt;
  return ConvertUtils::JsonText(*member);
}

std::string DefRow::Where() const {
  std::string where = _file + ": " + _section + "[" + std::to_string(_index) + "]";
  const nlohmann::json* id = JsonValueUtils::FindMember(_row, "id");
  // An id that is an object, an array or null is left out, which keeps the location short.
  if (id != nullptr && id->is_primitive() && !id->is_null())
    where += " (id " + engine::Log::Escape(ConvertUtils::JsonText(*id)) + ")";
  return where;
}

void DefRow::Fail(const std::string& member, const std::string& problem) const {
  // Problems quote the row's texts; escaped, the message stays one line.
  throw DefinitionError(Where() + ": member \"" + member + "\" " + engine::Log::Escape(problem));
}
