// Every stored value (JSON rows, configuration properties, typed command arguments) reaches
// the game through ConvertUtils::ConvertTo. For any text, and any value read from JSON, and
// every target type: no crash, only ConversionError escapes (and only for the non-numeric,
// non-array targets), and a result is null or of the requested type.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzSupport.h"
#include "engine/platform/JsonReader.h"
#include "util/ConvertUtils.h"

using zub::TypeId;
using zub::Value;
using zub::ValueKind;

namespace {

constexpr TypeId kTargets[] = {TypeId::Bool,        TypeId::Int32,      TypeId::Int64,      TypeId::Float,
                               TypeId::Double,      TypeId::String,     TypeId::Int32Array, TypeId::StringArray,
                               TypeId::DoubleArray, TypeId::Int64Array, TypeId::Map,        TypeId::Other};

bool MayThrow(TypeId target) {
  return target == TypeId::Bool || target == TypeId::String || target == TypeId::Map || target == TypeId::Other;
}

bool HasTargetType(const Value& result, TypeId target) {
  auto elementsAre = [&](ValueKind kind, bool nullable) {
    if (!result.IsArray()) return false;
    for (const auto& item : result.AsArray()) {
      if (item.Kind() != kind && !(nullable && item.IsNull())) return false;
    }
    return true;
  };
  switch (target) {
    case TypeId::Bool:
      return result.Kind() == ValueKind::Bool;
    case TypeId::Int32:
      return result.Kind() == ValueKind::Int32;
    case TypeId::Int64:
      return result.Kind() == ValueKind::Int64;
    case TypeId::Float:
      return result.Kind() == ValueKind::Float;
    case TypeId::Double:
      return result.Kind() == ValueKind::Double;
    case TypeId::String:
      return result.IsString();
    case TypeId::Int32Array:
      return elementsAre(ValueKind::Int32, false);
    case TypeId::StringArray:
      return elementsAre(ValueKind::String, true);
    case TypeId::DoubleArray:
      return elementsAre(ValueKind::Double, false);
    case TypeId::Int64Array:
      return elementsAre(ValueKind::Int64, false);
    case TypeId::Map:
      return result.IsMap();
    case TypeId::Other:
      return false;
  }
  return false;
}

void CheckConversions(const Value& value) {
  for (TypeId target : kTargets) {
    try {
      Value result = ConvertUtils::ConvertTo(value, target);
      FUZZ_CHECK(result.IsNull() || HasTargetType(result, target), "ConvertTo gave a value of another type");
      if (value.IsString() && target == TypeId::String) {
        FUZZ_CHECK(result == value, "a text requested as a text came back changed");
      }
    } catch (const zub::ConversionError&) {
      FUZZ_CHECK(MayThrow(target), "ConvertTo raised for a numeric or array target");
    } catch (...) {
      FUZZ_CHECK(false, "ConvertTo threw something other than ConversionError");
    }
  }
  try {
    (void)ConvertUtils::ConvertAnyToInt32OrDefault(value);
    (void)ConvertUtils::ConvertToOrDefault<double>(value);
  } catch (...) {
    FUZZ_CHECK(false, "an OrDefault conversion threw");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::KeepServices();
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const Value value(text);
  CheckConversions(value);

  // Rule 2: an integer text in range is that integer, for both integer targets.
  if (auto parsed = ConvertUtils::ParseInt32(text)) {
    FUZZ_CHECK(ConvertUtils::ConvertTo(value, TypeId::Int32) == Value(*parsed), "an Int32 text did not convert");
    FUZZ_CHECK(ConvertUtils::ConvertTo(value, TypeId::Int64) == Value(static_cast<int64_t>(*parsed)),
               "an Int32 text did not convert to Int64");
  }

  // The same rules for values of every kind, as the definitions loader builds them (through
  // the game's reader and its limits).
  nlohmann::json json;
  bool parsed = true;
  try {
    json = engine::JsonReader::Parse(text);
  } catch (const engine::JsonReadError&) {
    parsed = false;
  }
  if (parsed) {
    CheckConversions(Value::FromJson(json));
    for (TypeId target : kTargets) {
      try {
        (void)ConvertUtils::ConvertJsonValue(json, target);
      } catch (...) {
        FUZZ_CHECK(false, "ConvertJsonValue threw");
      }
    }
  }
  return 0;
}
