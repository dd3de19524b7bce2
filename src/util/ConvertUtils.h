#pragma once
// The one set of rules by which stored values (texts from JSON rows, configuration
// properties, typed command arguments) become typed values. ConvertTo applies, in order:
//  1. null gives null;
//  2. a text with an Int32 target that is an integer ("  7 ", "-3") gives that integer;
//  3. a value already of the target type is returned unchanged;
//  4. an array target (Int32Array, StringArray, DoubleArray only; others give null) parses
//     the value's text as a JSON array and converts each element by these same rules; an
//     element that does not convert becomes 0 or null; any failure is logged and gives null;
//  5. arrays and maps, which have no general conversion, give null;
//  6. the general conversion: decimal texts to numbers (point separator, optional
//     exponent), True / False in any case to booleans, numbers to their general-format text
//     (15 significant digits for doubles, 7 for floats), numbers to other number types;
//  7. when that fails, numeric targets give null and any other target raises
//     zub::ConversionError.
// So "7.0" requested as an Int32 gives null from ConvertTo, an error from ConvertTo<int>
// and 0 from ConvertToOrDefault<int>.

#include <cstdint>
#include <exception>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "util/ConversionError.h"
#include "util/Value.h"
#include "util/ValueTraits.h"

class ConvertUtils {
 public:
  static zub::Value ConvertTo(const zub::Value& value, zub::TypeId target);

  // Null results read as the empty value for texts, arrays and maps, as std::nullopt for
  // optionals, and raise a ConversionError for bool and the number types.
  template <zub::ValueConvertible T>
  static T ConvertTo(const zub::Value& value) {
    zub::Value converted = ConvertTo(value, zub::ValueTraits<T>::type);
    if (converted.IsNull() && !zub::ValueTraits<T>::nullable) {
      throw zub::ConversionError("cannot convert " + DescribeValue(value) + " to " +
                                 zub::TypeIdName(zub::ValueTraits<T>::type));
    }
    return zub::ValueTraits<T>::From(converted);
  }

  template <zub::ValueConvertible T>
  static T ConvertToOrDefault(const zub::Value& value) {
    try {
      return ConvertTo<T>(value);
    } catch (const std::exception&) {
      return T{};
    }
  }

  template <zub::ValueConvertible T>
  static bool TryConvertTo(const zub::Value& value, T& result) {
    try {
      result = ConvertTo<T>(value);
      return true;
    } catch (const std::exception&) {
      result = T{};
      return false;
    }
  }

  // Null gives 0, a text its integer value or 0, anything else ConvertToOrDefault<int>.
  static int32_t ConvertAnyToInt32OrDefault(const zub::Value& value);

  // Rule 2's test: optional sign, decimal digits, surrounding white space, 32-bit range.
  static std::optional<int32_t> ParseInt32(std::string_view text);

  // The element conversion of rule 4, also the JSON value conversion of the definitions
  // loader: null for a JSON null, otherwise ConvertTo of the element's text (JsonText);
  // any error gives null.
  static zub::Value ConvertJsonValue(const nlohmann::json& json, zub::TypeId target);
  // A JSON value's text: strings unquoted, booleans True / False, numbers in the general
  // format, arrays and objects as compact JSON.
  static std::string JsonText(const nlohmann::json& json);

 private:
  static std::string DescribeValue(const zub::Value& value);
};
