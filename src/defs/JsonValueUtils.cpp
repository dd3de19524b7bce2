/*
 * Converts JSON scalars into typed values, mainly through a table of conversions keyed by source
 * kind and target type. Import passes on a value that already has the target's kind and looks up
 * the table for the others, so RegisterCustomImporter has to run before a read that changes the
 * kind. A pair without an entry raises ConversionError. The member helpers at the end work on raw
 * JSON and do not use the table.
 */
#include "defs/JsonValueUtils.h"

#include <atomic>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <utility>

#include "defs/NullValueError.h"
#include "util/ConvertUtils.h"

using zub::TypeId;
using zub::Value;
using zub::ValueKind;

namespace {

using Importer = std::function<Value(const Value&)>;

// A function-local static is built on first use, so the table exists even when another static
// initialiser asks for it.
std::map<std::pair<ValueKind, TypeId>, Importer>& Importers() {
  static std::map<std::pair<ValueKind, TypeId>, Importer> importers;
  return importers;
}

// Every run registers at start-up, also two runs on two threads at once: the table is
// filled once, and a second caller waits until it is complete.
std::once_flag& RegisterOnce() {
  static std::once_flag once;
  return once;
}

// Atomic, so that a thread can ask whether the table is filled without going through the once
// flag.
std::atomic<bool>& Registered() {
  static std::atomic<bool> registered{false};
  return registered;
}

bool KindMatches(ValueKind kind, TypeId target) {
  switch (target) {
    case TypeId::Bool:
      return kind == ValueKind::Bool;
    case TypeId::Int32:
      return kind == ValueKind::Int32;
    case TypeId::Int64:
      return kind == ValueKind::Int64;
    case TypeId::Float:
      return kind == ValueKind::Float;
    case TypeId::Double:
      return kind == ValueKind::Double;
    case TypeId::String:
      return kind == ValueKind::String;
    default:
      return false;
  }
}

// Keeps error messages short: a dump of 50 bytes becomes its first 37 and three dots, 40 in all.
std::string Shown(const nlohmann::json& json) {
  std::string text = json.dump();
  return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

}  // namespace

// An absent member (null pointer) and a JSON null raise the same error; anything else is converted
// by way of its text.
int32_t JsonValueUtils::ToInt32(const nlohmann::json* json) {
  if (json == nullptr || json->is_null()) throw NullValueError("JsonValueUtils.ToInt32");
  return ConvertUtils::ConvertTo<int32_t>(Value(ConvertUtils::JsonText(*json)));
}

Value JsonValueUtils::ConvertTo(const nlohmann::json& json, TypeId type) {
  return ConvertUtils::ConvertJsonValue(json, type);
}

Value JsonValueUtils::Scalar(const nlohmann::json& json) {
  if (json.is_object() || json.is_array()) return {};
  return Value::FromJson(json);
}

// If filling throws, call_once leaves the flag unset and the next caller runs it again.
void JsonValueUtils::RegisterCustomImporter() { std::call_once(RegisterOnce(), FillImporters); }

void JsonValueUtils::FillImporters() {
  auto& importers = Importers();
  const auto toText = [](const Value& v) { return Value(ConvertUtils::ConvertTo<std::string>(v)); };
  // Numbers may stand where text is wanted. Booleans have no entry, so Import raises for true read
  // as a string.
  importers[{ValueKind::Int32, TypeId::String}] = toText;
  importers[{ValueKind::Int64, TypeId::String}] = toText;
  importers[{ValueKind::Double, TypeId::String}] = toText;
  importers[{ValueKind::Float, TypeId::String}] = toText;
  importers[{ValueKind::String, TypeId::Double}] = [](const Value& v) {
    return Value(ConvertUtils::ConvertTo<double>(v));
  };
  // The one conversion here that uses ConvertToOrDefault; the other text conversions use
  // ConvertTo. Swapping them changes how unreadable text is treated.
  importers[{ValueKind::String, TypeId::Int32}] = [](const Value& v) {
    return Value(ConvertUtils::ConvertToOrDefault<int32_t>(v));
  };
  importers[{ValueKind::String, TypeId::Int64}] = [](const Value& v) {
    return Value(ConvertUtils::ConvertTo<int64_t>(v));
  };
  importers[{ValueKind::String, TypeId::Float}] = [](const Value& v) {
    return Value(ConvertUtils::ConvertTo<float>(v));
  };
  importers[{ValueKind::Int64, TypeId::Int32}] = [](const Value& v) {
    // Keeps the low 32 bits and does not raise on a large number: 4294967297 becomes 1 and
    // 3000000000 becomes -1294967296. The unsigned steps spell out the wrap.
    return Value(static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v.AsInt64()))));
  };
  importers[{ValueKind::Int32, TypeId::Int64}] = [](const Value& v) {
    return Value(static_cast<int64_t>(v.AsInt32()));
  };
  importers[{ValueKind::Double, TypeId::Float}] = [](const Value& v) {
    return Value(ConvertUtils::ConvertTo<float>(v));
  };
  // A designer writing 1 for a ratio means 1.0; no digits are lost either way.
  const auto toFloat = [](const Value& v) { return Value(ConvertUtils::ConvertTo<float>(v)); };
  const auto toDouble = [](const Value& v) { return Value(ConvertUtils::ConvertTo<double>(v)); };
  importers[{ValueKind::Int32, TypeId::Float}] = toFloat;
  importers[{ValueKind::Int64, TypeId::Float}] = toFloat;
  importers[{ValueKind::Int32, TypeId::Double}] = toDouble;
  importers[{ValueKind::Int64, TypeId::Double}] = toDouble;
  // Set last, so a true flag means that every entry above is in place.
  Registered() = true;
}

bool JsonValueUtils::IsCustomImporterRegistered() { return Registered(); }

Value JsonValueUtils::Import(const nlohmann::json& json, TypeId target) {
  // Stands before the null and container checks, so those do not apply to a target of type Other.
  if (target == TypeId::Other) return Value::FromJson(json);
  if (json.is_null()) {
    // Null is accepted for text only and gives an empty Value, not an empty string; a number or
    // boolean cannot express it and raises.
    if (target == TypeId::String) return {};
    throw zub::ConversionError("cannot read null as " + std::string(zub::TypeIdName(target)));
  }
  if (json.is_object() || json.is_array()) {
    throw zub::ConversionError("cannot read " + std::string(json.type_name()) + " " + Shown(json) + " as " +
                               zub::TypeIdName(target));
  }
  Value value = Value::FromJson(json);
  // Has to come before the lookup, since the table holds no entries from a kind to itself: an
  // integer read as Int32 would otherwise raise.
  if (KindMatches(value.Kind(), target)) return value;
  auto importer = Importers().find({value.Kind(), target});
  if (importer == Importers().end()) {
    throw zub::ConversionError("cannot read " + std::string(zub::KindName(value.Kind())) + " " + Shown(json) + " as " +
                               zub::TypeIdName(target));
  }
  return importer->second(value);
}

// Names match exactly, letter case included. The pointer leads into the given JSON and is valid
// only while that lives unchanged. A member holding null is still found, so null is returned only
// for a missing member or a non-object.
const nlohmann::json* JsonValueUtils::FindMember(const nlohmann::json& json, const std::string& name) {
  if (!json.is_object()) return nullptr;
  auto it = json.find(name);
  return it == json.end() ? nullptr : &*it;
}

void JsonValueUtils::ForEachMember(const nlohmann::json& json,
                                   const std::function<void(const std::string&, const nlohmann::json&)>& visit) {
  if (!json.is_object()) return;
  // Members come in the key order of nlohmann's default object type, which is sorted, not in the
  // order of the file.
  for (auto it = json.begin(); it != json.end(); ++it) visit(it.key(), it.value());
}

// For callers that must tell a malformed row from an empty one; FindMember and ForEachMember treat
// both alike.
void JsonValueUtils::RequireObject(const nlohmann::json& row) {
  if (!row.is_object()) {
    throw zub::ConversionError("row is " + std::string(row.type_name()) + ", not an object");
  }
}
