#pragma once
// The JSON value conversions of the definitions loader.
//
// Typed reading (ReadRecord) takes a JSON value unchanged when its kind matches the member
// or the member holds any scalar (zub::Value); otherwise it applies the conversion
// registered for (JSON kind, member type) by RegisterCustomImporter:
//   numbers -> text: the number's text;  text -> double, float, 64-bit integer: the parsed
//   number, an error when it is none;  text -> 32-bit integer: the integer or 0;
//   64-bit -> 32-bit integer: the low 32 bits;  32-bit -> 64-bit integer: widening;
//   double -> float: the nearest float;  integer -> float or double: the same number.
// Any other mismatch (a double where an integer is expected, a boolean into a text) raises
// zub::ConversionError naming the member.

#include <cstdint>
#include <exception>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "util/ConversionError.h"
#include "util/Describe.h"
#include "util/Value.h"

class JsonValueUtils {
 public:
  // A null JSON value (or none at all) raises NullValueError("JsonValueUtils.ToInt32");
  // otherwise the value's text must be an integer, else a zub::ConversionError.
  static int32_t ToInt32(const nlohmann::json* json);
  static int32_t ToInt32(const nlohmann::json& json) { return ToInt32(&json); }

  // Null for a JSON null; otherwise ConvertUtils::ConvertTo of the value's text, null on any error.
  static zub::Value ConvertTo(const nlohmann::json& json, zub::TypeId type);

  // Each member of `json` that names a field of T (ignoring letter case when asked) is set
  // to ConvertTo(member, field type); other members, and values that do not convert, are skipped.
  template <zub::Described T>
  static void CopyProperties(const nlohmann::json& json, T& target, bool ignoreCase) {
    const auto& fields = zub::Describe<T>();
    ForEachMember(json, [&](const std::string& name, const nlohmann::json& value) {
      if (const auto* field = fields.Find(name, ignoreCase)) {
        zub::Value converted = field->IsEnum() ? Scalar(value) : ConvertTo(value, field->Type());
        if (!converted.IsNull()) field->Set(target, converted);
      }
    });
  }

  // Registers the conversions of typed reading, once; later calls do nothing.
  static void RegisterCustomImporter();
  static bool IsCustomImporterRegistered();

  // One JSON value as a value of `target`, by the rules above.
  static zub::Value Import(const nlohmann::json& json, zub::TypeId target);

  // Reads the described fields of T from a JSON object; absent members keep their defaults.
  // A row that is no object, or a member that cannot be read, raises zub::ConversionError
  // whose message begins with the member: `member "id": cannot read double 1.5 as Int32`.
  template <zub::Described T>
  static void ReadRecord(const nlohmann::json& row, T& record) {
    RequireObject(row);
    for (const auto& field : zub::Describe<T>()) {
      const nlohmann::json* member = FindMember(row, field.Name());
      if (member == nullptr) continue;
      try {
        if (!field.Set(record, Import(*member, field.Type()))) {
          throw zub::ConversionError("the value does not fit the member");
        }
      } catch (const std::exception& e) {
        throw zub::ConversionError("member \"" + field.Name() + "\": " + e.what());
      }
    }
  }

  // Null when `json` is no object or has no member of that name.
  static const nlohmann::json* FindMember(const nlohmann::json& json, const std::string& name);
  static void ForEachMember(const nlohmann::json& json,
                            const std::function<void(const std::string&, const nlohmann::json&)>& visit);
  static void RequireObject(const nlohmann::json& row);

 private:
  static void FillImporters();
  static zub::Value Scalar(const nlohmann::json& json);
};
