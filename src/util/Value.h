#pragma once
// A dynamic value: what a JSON member, a configuration property or a typed command
// argument holds before it becomes a typed field. ConvertUtils turns Values into typed
// values; ObjectUtils and CollectionUtils render them for logs.
//
// Equality is strict about the kind: Int32 3 and Int64 3 are different Values (convert
// first when comparing across kinds). Maps compare equal when they hold the same keys with
// equal values, whatever the insertion order.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace zub {

// Conversion targets. Other marks a type that has no general conversion (records,
// callbacks): converting to it only passes values through that already are one.
enum class TypeId {
  Bool,
  Int32,
  Int64,
  Float,
  Double,
  String,
  Int32Array,
  StringArray,
  DoubleArray,
  Int64Array,
  Map,
  Other
};

enum class ValueKind { Null, Bool, Int32, Int64, Float, Double, String, Array, Map };

class Value;

// Insertion-ordered map with Value keys. Setting an existing key replaces its value and
// keeps the key's position. Lookup is linear: these maps are small (rows, options, dumps).
class ValueMap {
 public:
  using Entry = std::pair<Value, Value>;

  ValueMap();
  ValueMap(const ValueMap& other);
  ValueMap(ValueMap&& other) noexcept;
  ValueMap& operator=(const ValueMap& other);
  ValueMap& operator=(ValueMap&& other) noexcept;
  ~ValueMap();

  void Set(Value key, Value value);
  const Value* Find(const Value& key) const;
  bool Contains(const Value& key) const { return Find(key) != nullptr; }
  bool Erase(const Value& key);
  // Defined after Value: the entries' type is only complete there.
  size_t Size() const;
  bool Empty() const;

  std::vector<Entry>::const_iterator begin() const { return _entries.begin(); }
  std::vector<Entry>::const_iterator end() const { return _entries.end(); }

  bool operator==(const ValueMap& other) const;

 private:
  std::vector<Entry> _entries;
};

class Value {
 public:
  using Array = std::vector<Value>;

  Value();
  Value(std::nullptr_t);
  Value(bool v);
  Value(int32_t v);
  Value(int64_t v);
  Value(float v);
  Value(double v);
  Value(std::string v);
  Value(std::string_view v);
  Value(const char* v);  // a null pointer gives the null Value
  // Other integer types (unsigned, long long, size_t) land in Int32 when they fit, else
  // Int64; unsigned values beyond Int64 become Double.
  template <class I>
  requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, int32_t> &&
           !std::is_same_v<I, int64_t> && !std::is_same_v<I, char>) Value(I v)
      : Value(Widen(v)) {}
  Value(Array v);
  Value(ValueMap v);
  Value(const Value& other);
  Value(Value&& other) noexcept;
  Value& operator=(const Value& other);
  Value& operator=(Value&& other) noexcept;
  ~Value();

  ValueKind Kind() const { return static_cast<ValueKind>(_data.index()); }
  bool IsNull() const { return Kind() == ValueKind::Null; }
  bool IsString() const { return Kind() == ValueKind::String; }
  bool IsArray() const { return Kind() == ValueKind::Array; }
  bool IsMap() const { return Kind() == ValueKind::Map; }
  bool IsNumber() const;

  // Typed reads of the stored alternative; a ConversionError when the kind differs.
  bool AsBool() const;
  int32_t AsInt32() const;
  int64_t AsInt64() const;
  float AsFloat() const;
  double AsDouble() const;
  const std::string& AsString() const;
  const Array& AsArray() const;
  const ValueMap& AsMap() const;

  // Integers stay integers (Int32 when they fit), other numbers become Double, object
  // members become String keys.
  static Value FromJson(const nlohmann::json& json);
  // Map keys that are not texts are written by their text form; floats are written by
  // their shortest text, so 0.1f becomes 0.1 and not 0.100000001.
  nlohmann::json ToJson() const;

  // The log form: null as "null", booleans as True / False, numbers in general format
  // (15 significant digits for doubles, 7 for floats), texts unchanged, arrays and maps
  // as CollectionUtils renders them ("[1,2]", "[[k, v]]").
  std::string ToString() const;

  bool operator==(const Value& other) const;

 private:
  template <class I>
  static Value Widen(I v) {
    if (std::in_range<int32_t>(v)) return Value(static_cast<int32_t>(v));
    if (std::in_range<int64_t>(v)) return Value(static_cast<int64_t>(v));
    return Value(static_cast<double>(v));
  }

  std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, Array, ValueMap> _data;
};

// Number texts shared by the log form and by ConvertUtils.
std::string FormatDouble(double v);
std::string FormatFloat(float v);

const char* KindName(ValueKind kind);
const char* TypeIdName(TypeId type);

inline size_t ValueMap::Size() const { return _entries.size(); }
inline bool ValueMap::Empty() const { return _entries.empty(); }

}  // namespace zub
