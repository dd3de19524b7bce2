/*
 * Stores dynamic values in a variant, reads them back by kind and converts them to and from JSON
 * and log text. A Value's kind is the index of the variant alternative in use, so the ValueKind
 * enumerators and the variant's types must stay in the same order. Arrays and maps hold further
 * Values, so FromJson, ToJson, ToString and equality work recursively. ValueMap keeps its entries
 * in a vector and finds keys by Value equality, which treats equal numbers of different kinds as
 * different keys.
 */
#include "util/Value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

#include "util/ConversionError.h"

namespace zub {
namespace {

// Exponents are written in capitals ("1E+20"), the form that option texts and logs use.
std::string FormatGeneral(double v, int digits) {
  // printf can spell these cases differently from one platform to another, so they get fixed texts
  // first.
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  // %g drops trailing zeros and switches to an exponent once the decimal exponent is below -4 or
  // reaches digits. With 15 digits, 1e14 gives "100000000000000" and 1e15 gives "1E+15" after the
  // capital is put in.
  std::snprintf(buf, sizeof buf, "%.*g", digits, v);
  std::string out(buf);
  for (char& c : out) {
    if (c == 'e') c = 'E';
  }
  return out == "-0" ? "0" : out;
}

// The element rule of CollectionUtils::ToString, repeated here so that util's lowest
// type needs no templates: a delimiter before every element once anything follows the
// "[", and nothing for a null element.
void AppendElement(std::string& out, const Value& element) {
  if (out.size() > 1) out += ',';
  if (!element.IsNull()) out += element.ToString();
}

}  // namespace

std::string FormatDouble(double v) { return FormatGeneral(v, 15); }
// Seven digits hide the widening error: 0.1f is about 0.100000001 as a double and still prints as
// "0.1".
std::string FormatFloat(float v) { return FormatGeneral(static_cast<double>(v), 7); }

const char* KindName(ValueKind kind) {
  // There is no default case, so compilers can warn when a new kind lacks a name here.
  switch (kind) {
    case ValueKind::Null:
      return "null";
    case ValueKind::Bool:
      return "bool";
    case ValueKind::Int32:
      return "int32";
    case ValueKind::Int64:
      return "int64";
    case ValueKind::Float:
      return "float";
    case ValueKind::Double:
      return "double";
    case ValueKind::String:
      return "string";
    case ValueKind::Array:
      return "array";
    case ValueKind::Map:
      return "map";
  }
  return "?";
}

const char* TypeIdName(TypeId type) {
  switch (type) {
    case TypeId::Bool:
      return "Bool";
    case TypeId::Int32:
      return "Int32";
    case TypeId::Int64:
      return "Int64";
    case TypeId::Float:
      return "Float";
    case TypeId::Double:
      return "Double";
    case TypeId::String:
      return "String";
    case TypeId::Int32Array:
      return "Int32Array";
    case TypeId::StringArray:
      return "StringArray";
    case TypeId::DoubleArray:
      return "DoubleArray";
    case TypeId::Int64Array:
      return "Int64Array";
    case TypeId::Map:
      return "Map";
    case TypeId::Other:
      return "Other";
  }
  return "?";
}

// ---- ValueMap

ValueMap::ValueMap() = default;
ValueMap::ValueMap(const ValueMap& other) = default;
ValueMap::ValueMap(ValueMap&& other) noexcept = default;
ValueMap& ValueMap::operator=(const ValueMap& other) = default;
ValueMap& ValueMap::operator=(ValueMap&& other) noexcept = default;
ValueMap::~ValueMap() = default;

void ValueMap::Set(Value key, Value value) {
  for (auto& entry : _entries) {
    if (entry.first == key) {
      entry.second = std::move(value);
      return;
    }
  }
  _entries.emplace_back(std::move(key), std::move(value));
}

// The pointer refers into the entry vector, so a Set that adds a key, or an Erase, can leave it
// dangling.
const Value* ValueMap::Find(const Value& key) const {
  for (const auto& entry : _entries) {
    if (entry.first == key) return &entry.second;
  }
  return nullptr;
}

bool ValueMap::Erase(const Value& key) {
  for (auto it = _entries.begin(); it != _entries.end(); ++it) {
    if (it->first == key) {
      // The loop must stop here, because erase invalidates the iterator; Set keeps keys distinct,
      // so there is no second match to look for.
      _entries.erase(it);
      return true;
    }
  }
  return false;
}

bool ValueMap::operator==(const ValueMap& other) const {
  if (Size() != other.Size()) return false;
  // Equal sizes and distinct keys make this one-way lookup sufficient: if each key here is found
  // there, no key can be left over there.
  for (const auto& [key, value] : _entries) {
    const Value* theirs = other.Find(key);
    if (theirs == nullptr || !(*theirs == value)) return false;
  }
  return true;
}

// ---- Value

Value::Value() = default;
Value::Value(std::nullptr_t) {}
Value::Value(bool v) : _data(v) {}
Value::Value(int32_t v) : _data(v) {}
Value::Value(int64_t v) : _data(v) {}
Value::Value(float v) : _data(v) {}
Value::Value(double v) : _data(v) {}
Value::Value(std::string v) : _data(std::move(v)) {}
Value::Value(std::string_view v) : _data(std::string(v)) {}
// Without this overload a string literal would become a bool, since that standard conversion beats
// the user-defined one to std::string.
Value::Value(const char* v) {
  if (v != nullptr) _data = std::string(v);
}
Value::Value(Array v) : _data(std::move(v)) {}
Value::Value(ValueMap v) : _data(std::move(v)) {}
Value::Value(const Value& other) = default;
// A moved-from Value keeps its kind; it does not turn null.
Value::Value(Value&& other) noexcept = default;
Value& Value::operator=(const Value& other) = default;
Value& Value::operator=(Value&& other) noexcept = default;
Value::~Value() = default;

bool Value::IsNumber() const {
  switch (Kind()) {
    case ValueKind::Int32:
    case ValueKind::Int64:
    case ValueKind::Float:
    case ValueKind::Double:
      return true;
    default:
      return false;
  }
}

namespace {
// T decides the match, and wanted only feeds the message. Nothing is converted: AsInt64 on Int32 3
// throws "Value holds int32, not int64".
template <class T>
const T& Expect(const auto& data, ValueKind wanted) {
  if (const T* p = std::get_if<T>(&data)) return *p;
  throw ConversionError(std::string("Value holds ") + KindName(static_cast<ValueKind>(data.index())) + ", not " +
                        KindName(wanted));
}
}  // namespace

bool Value::AsBool() const { return Expect<bool>(_data, ValueKind::Bool); }
int32_t Value::AsInt32() const { return Expect<int32_t>(_data, ValueKind::Int32); }
int64_t Value::AsInt64() const { return Expect<int64_t>(_data, ValueKind::Int64); }
float Value::AsFloat() const { return Expect<float>(_data, ValueKind::Float); }
double Value::AsDouble() const { return Expect<double>(_data, ValueKind::Double); }
const std::string& Value::AsString() const { return Expect<std::string>(_data, ValueKind::String); }
const Value::Array& Value::AsArray() const { return Expect<Array>(_data, ValueKind::Array); }
const ValueMap& Value::AsMap() const { return Expect<ValueMap>(_data, ValueKind::Map); }

Value Value::FromJson(const nlohmann::json& json) {
  using Type = nlohmann::json::value_t;
  switch (json.type()) {
    case Type::boolean:
      return Value(json.get<bool>());
    // Parsed negative numbers arrive here. -2147483648 still fits Int32, while -2147483649 becomes
    // Int64.
    case Type::number_integer: {
      auto v = json.get<int64_t>();
      if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
        return Value(static_cast<int32_t>(v));
      }
      return Value(v);
    }
    // The JSON parser stores non-negative integers as unsigned. 2147483647 gives Int32, 2147483648
    // gives Int64, and 9223372036854775808 no longer fits Int64 and gives Double, where large
    // numbers may lose digits.
    case Type::number_unsigned: {
      auto v = json.get<uint64_t>();
      if (v <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return Value(static_cast<int32_t>(v));
      if (v <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return Value(static_cast<int64_t>(v));
      return Value(static_cast<double>(v));
    }
    case Type::number_float:
      return Value(json.get<double>());
    case Type::string:
      return Value(json.get<std::string>());
    case Type::array: {
      Array items;
      items.reserve(json.size());
      for (const auto& item : json) items.push_back(FromJson(item));
      return Value(std::move(items));
    }
    case Type::object: {
      ValueMap map;
      // nlohmann::json keeps object members sorted by key, so the map's insertion order is key
      // order, not the order in the JSON text.
      for (const auto& [key, item] : json.items()) map.Set(Value(key), FromJson(item));
      return Value(std::move(map));
    }
    default:
      // JSON null ends up here, as do the library's binary and discarded types.
      return Value();
  }
}

nlohmann::json Value::ToJson() const {
  switch (Kind()) {
    case ValueKind::Null:
      return nullptr;
    case ValueKind::Bool:
      return AsBool();
    case ValueKind::Int32:
      return AsInt32();
    case ValueKind::Int64:
      return AsInt64();
    case ValueKind::Float: {
      float f = AsFloat();
      // Infinity and NaN have no JSON number and no useful shortest text; the library writes them
      // as null when it dumps the document.
      if (!std::isfinite(f)) return static_cast<double>(f);
      char buf[32];
      auto res = std::to_chars(buf, buf + sizeof buf, f);
      double d = 0;
      // to_chars writes no terminating zero, so the end of the text comes from res.ptr. The result
      // is a JSON double, which FromJson reads back as Double, not Float.
      std::from_chars(buf, res.ptr, d);
      return d;
    }
    case ValueKind::Double:
      return AsDouble();
    case ValueKind::String:
      return AsString();
    case ValueKind::Array: {
      // Starts as an explicit array so that an empty one becomes [] and not null; the map case
      // does the same with an object.
      nlohmann::json out = nlohmann::json::array();
      for (const auto& item : AsArray()) out.push_back(item.ToJson());
      return out;
    }
    case ValueKind::Map: {
      nlohmann::json out = nlohmann::json::object();
      // Keys of different kinds can share a text: Int32 1 and String "1" both write the member
      // "1", and the later entry replaces the earlier.
      for (const auto& [key, item] : AsMap()) out[key.ToString()] = item.ToJson();
      return out;
    }
  }
  return nullptr;
}

std::string Value::ToString() const {
  switch (Kind()) {
    case ValueKind::Null:
      return "null";
    case ValueKind::Bool:
      return AsBool() ? "True" : "False";
    case ValueKind::Int32:
      return std::to_string(AsInt32());
    case ValueKind::Int64:
      return std::to_string(AsInt64());
    case ValueKind::Float:
      return FormatFloat(AsFloat());
    case ValueKind::Double:
      return FormatDouble(AsDouble());
    case ValueKind::String:
      return AsString();
    case ValueKind::Array: {
      std::string out = "[";
      for (const auto& item : AsArray()) AppendElement(out, item);
      return out + "]";
    }
    case ValueKind::Map: {
      std::string out = "[";
      for (const auto& [key, item] : AsMap()) {
        if (out.size() > 1) out += ',';
        // A null key or value leaves its place empty, so k with null gives "[[k, ]]". Since an
        // entry writes at least its brackets, the comma test above holds from the second entry on,
        // unlike in arrays with leading nulls.
        out += "[" + (key.IsNull() ? std::string() : key.ToString()) + ", " +
               (item.IsNull() ? std::string() : item.ToString()) + "]";
      }
      return out + "]";
    }
  }
  return "null";
}

// The variant compares the kind first and then the content. A Value holding NaN is therefore
// unequal even to itself.
bool Value::operator==(const Value& other) const { return _data == other._data; }

}  // namespace zub
