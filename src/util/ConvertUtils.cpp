/*
 * Turns a loosely typed Value into the requested type, with ConvertTo as the entry point for the
 * rest. It tries the cheap exits first (null, integer text, value already of the type), then sends
 * array targets to ConvertArray and scalar ones to GeneralConvert. ConvertArray hands its elements
 * to ConvertJsonValue, which calls ConvertTo again with a scalar target, so that recursion is one
 * level deep. Inner helpers report failure as nullopt or a ConversionError; ConvertTo decides
 * whether the caller sees null or the exception. The functions keep no state between calls.
 */
#include "util/ConvertUtils.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/platform/JsonReader.h"

using zub::ConversionError;
using zub::TypeId;
using zub::Value;
using zub::ValueKind;

namespace {

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

std::string_view Trim(std::string_view text) {
  size_t first = text.find_first_not_of(kWhiteSpace);
  // Text that is all white space must leave here: substr with a start of npos would throw
  // out_of_range.
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(kWhiteSpace);
  return text.substr(first, last - first + 1);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Sign and digits only; from_chars alone would accept "12abc" as 12.
std::optional<int64_t> ParseInt64(std::string_view text) {
  text = Trim(text);
  // from_chars rejects a leading plus sign, so it is dropped before parsing.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  size_t i = text.front() == '-' ? 1 : 0;
  // A lone "-" has no digits and is no number.
  if (i == text.size()) return std::nullopt;
  for (size_t k = i; k < text.size(); ++k) {
    if (!IsDigit(text[k])) return std::nullopt;
  }
  int64_t v = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The scan above has settled the syntax, so what remains to catch is overflow:
  // "9223372036854775808", one past the int64 maximum, gives nullopt.
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

// [sign] (digits [. [digits]] | . digits) [(e|E) [sign] digits]. No hex, no "inf" or
// "nan", no thousands separators: a stray comma in content must not silently shift a
// number by three decimal places.
std::optional<double> ParseDecimal(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  // Counts digits on both sides of the point together, so "5." and ".5" pass while "." and "-"
  // fail.
  size_t mantissaDigits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++mantissaDigits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++mantissaDigits;
  }
  if (mantissaDigits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t exponentDigits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return std::nullopt;
  }
  // Anything left after the number refuses the whole text: "1,234" stops at the comma and gives
  // nullopt, not 1.
  if (i != text.size()) return std::nullopt;
  double v = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Folds ASCII letters only, so the result does not depend on the locale.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

bool IsNumericTarget(TypeId target) {
  return target == TypeId::Int32 || target == TypeId::Int64 || target == TypeId::Float || target == TypeId::Double;
}

// Doubles as the test for a supported array target: ConvertTo takes the array path only when this
// holds a value.
std::optional<ValueKind> ElementKind(TypeId arrayTarget) {
  switch (arrayTarget) {
    case TypeId::Int32Array:
      return ValueKind::Int32;
    case TypeId::StringArray:
      return ValueKind::String;
    case TypeId::DoubleArray:
      return ValueKind::Double;
    case TypeId::Int64Array:
      return ValueKind::Int64;
    default:
      return std::nullopt;
  }
}

bool IsOfType(const Value& value, TypeId target) {
  switch (target) {
    case TypeId::Bool:
      return value.Kind() == ValueKind::Bool;
    case TypeId::Int32:
      return value.Kind() == ValueKind::Int32;
    case TypeId::Int64:
      return value.Kind() == ValueKind::Int64;
    case TypeId::Float:
      return value.Kind() == ValueKind::Float;
    case TypeId::Double:
      return value.Kind() == ValueKind::Double;
    case TypeId::String:
      return value.IsString();
    case TypeId::Map:
      return value.IsMap();
    case TypeId::Other:
      return false;
    default:
      break;
  }
  // Only array targets get this far, and each of them needs an entry in ElementKind because the
  // result is dereferenced unchecked. An empty array matches every array target.
  if (!value.IsArray()) return false;
  ValueKind element = *ElementKind(target);
  for (const auto& item : value.AsArray()) {
    // A text array may hold nulls; number arrays may not.
    if (item.Kind() != element && !(item.IsNull() && element == ValueKind::String)) return false;
  }
  return true;
}

[[noreturn]] void Fail(const Value& value, TypeId target) {
  std::string shown = value.IsString() ? "\"" + value.AsString() + "\"" : value.ToString();
  throw ConversionError("cannot convert " + std::string(zub::KindName(value.Kind())) + " " + shown + " to " +
                        zub::TypeIdName(target));
}

// Gives 0 for kinds that are not numeric, so callers must deal with texts themselves before
// trusting the result.
double NumberOf(const Value& value) {
  switch (value.Kind()) {
    case ValueKind::Bool:
      return value.AsBool() ? 1 : 0;
    case ValueKind::Int32:
      return value.AsInt32();
    case ValueKind::Int64:
      return static_cast<double>(value.AsInt64());
    case ValueKind::Float:
      return value.AsFloat();
    case ValueKind::Double:
      return value.AsDouble();
    default:
      return 0;
  }
}

// Whole numbers keep every digit; fractional numbers round half to even.
template <class Int>
Int ToInteger(const Value& value, TypeId target) {
  using Limits = std::numeric_limits<Int>;
  // Integers and integer texts stay in int64 all the way, because a double cannot hold every whole
  // number above 2^53.
  std::optional<int64_t> whole;
  if (value.IsString()) {
    whole = ParseInt64(value.AsString());
  } else if (value.Kind() == ValueKind::Int64) {
    whole = value.AsInt64();
  } else if (value.Kind() == ValueKind::Int32) {
    whole = value.AsInt32();
  }
  if (whole) {
    // An Int64 of 3000000000 fails for Int32 here instead of wrapping.
    if (*whole < Limits::min() || *whole > Limits::max()) Fail(value, target);
    return static_cast<Int>(*whole);
  }
  // Without this, a text that is no integer would reach NumberOf and silently become 0.
  if (value.IsString()) Fail(value, target);
  // With the default rounding mode 2.5 gives 2 and 3.5 gives 4.
  double d = std::nearbyint(NumberOf(value));
  // The upper bound 2^31 or 2^63 is exact as a double, so it is tested exclusively.
  if (!std::isfinite(d) || d < static_cast<double>(Limits::min()) || d >= -static_cast<double>(Limits::min())) {
    Fail(value, target);
  }
  return static_cast<Int>(d);
}

Value GeneralConvert(const Value& value, TypeId target) {
  switch (target) {
    case TypeId::String:
      if (value.Kind() == ValueKind::Bool || value.IsNumber()) return Value(value.ToString());
      break;
    case TypeId::Bool:
      if (value.IsString()) {
        std::string_view text = Trim(value.AsString());
        if (EqualsIgnoreCase(text, "true")) return Value(true);
        if (EqualsIgnoreCase(text, "false")) return Value(false);
        break;
      }
      // Any nonzero number is true. Texts never reach this line, so "1" is not a boolean and
      // fails.
      return Value(NumberOf(value) != 0);
    case TypeId::Int32:
      return Value(ToInteger<int32_t>(value, target));
    case TypeId::Int64:
      return Value(ToInteger<int64_t>(value, target));
    case TypeId::Float:
    case TypeId::Double: {
      double d = NumberOf(value);
      if (value.IsString()) {
        auto parsed = ParseDecimal(value.AsString());
        if (!parsed) break;
        d = *parsed;
      }
      if (target == TypeId::Double) return Value(d);
      auto f = static_cast<float>(d);
      // A finite double too large for a float, such as 1e39, counts as a failure; a value that was
      // already infinite passes through.
      if (std::isinf(f) && std::isfinite(d)) break;
      return Value(f);
    }
    default:
      break;
  }
  Fail(value, target);
}

Value ConvertArray(const Value& value, TypeId target) {
  if (target == TypeId::Int64Array) return {};
  ValueKind element = *ElementKind(target);
  try {
    // An array of another element type goes through JSON as well, so both sources share the loop
    // below.
    nlohmann::json json = value.IsArray() ? value.ToJson() : engine::JsonReader::Parse(value.ToString());
    if (!json.is_array()) return {};
    TypeId elementTarget = element == ValueKind::Int32    ? TypeId::Int32
                           : element == ValueKind::Double ? TypeId::Double
                                                          : TypeId::String;
    Value::Array items;
    items.reserve(json.size());
    for (const auto& item : json) {
      // Elements are converted from their text, so numbers follow the text rules: for Int32Array,
      // [1, 2.5, "x"] becomes 1, 0, 0, with 2.5 not rounded.
      Value converted = ConvertUtils::ConvertJsonValue(item, elementTarget);
      // Number arrays may not hold nulls, as IsOfType requires, so a failed element becomes a zero
      // of the element's kind. Text arrays keep the null.
      if (converted.IsNull() && element == ValueKind::Int32) converted = Value(0);
      if (converted.IsNull() && element == ValueKind::Double) converted = Value(0.0);
      items.push_back(std::move(converted));
    }
    return Value(std::move(items));
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("[ConvertUtils] ") + e.what());
    return {};
  }
}

}  // namespace

Value ConvertUtils::ConvertTo(const Value& value, TypeId target) {
  if (value.IsNull()) return {};
  if (value.IsString() && target == TypeId::Int32) {
    // A text that does not parse here goes on to GeneralConvert, fails there too and ends as null.
    if (auto parsed = ParseInt32(value.AsString())) return Value(*parsed);
  }
  if (IsOfType(value, target)) return value;
  if (ElementKind(target)) return ConvertArray(value, target);
  // Must follow the two checks above, which have already served maps wanted as maps and arrays
  // wanted as arrays.
  if (value.IsArray() || value.IsMap()) return {};
  try {
    return GeneralConvert(value, target);
  } catch (const ConversionError&) {
    // "abc" as a Double gives null, while "abc" as a Bool rethrows.
    if (IsNumericTarget(target)) return {};
    throw;
  }
}

int32_t ConvertUtils::ConvertAnyToInt32OrDefault(const Value& value) {
  if (value.IsNull()) return 0;
  // Texts must be whole integers, so "7.9" gives 0, whereas a Double of 7.9 takes the next line
  // and rounds to 8.
  if (value.IsString()) return ParseInt32(value.AsString()).value_or(0);
  return ConvertToOrDefault<int32_t>(value);
}

std::optional<int32_t> ConvertUtils::ParseInt32(std::string_view text) {
  auto v = ParseInt64(text);
  if (!v || *v < std::numeric_limits<int32_t>::min() || *v > std::numeric_limits<int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<int32_t>(*v);
}

Value ConvertUtils::ConvertJsonValue(const nlohmann::json& json, TypeId target) {
  // Tested before JsonText, which would turn null into an empty text and make a String target
  // return that instead of null.
  if (json.is_null()) return {};
  try {
    return ConvertTo(Value(JsonText(json)), target);
  } catch (const std::exception&) {
    // Covers the errors ConvertTo rethrows for targets that are not numeric, so one bad element
    // cannot abort a whole array.
    return {};
  }
}

std::string ConvertUtils::JsonText(const nlohmann::json& json) {
  if (json.is_string()) return json.get<std::string>();
  if (json.is_boolean() || json.is_number()) return Value::FromJson(json).ToString();
  if (json.is_null()) return {};
  return json.dump();
}

std::string ConvertUtils::DescribeValue(const Value& value) {
  // Quotes keep blanks at either end of the text visible in the error message.
  if (value.IsString()) return "string \"" + value.AsString() + "\"";
  return std::string(zub::KindName(value.Kind())) + " " + value.ToString();
}
