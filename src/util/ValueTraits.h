/*
 * Gives each supported C++ type a traits struct with a target TypeId, a nullable flag and the
 * functions From and To. From checks and reads but does not convert: apart from nulls and the
 * pass-through for Value itself, a Value of another kind throws a ConversionError. To goes the
 * other way and lets the C++ type decide the kind. Scalars and vectors share two templates in
 * detail, while std::optional builds on the traits of its inner type.
 */
#pragma once
// How each C++ type that ConvertUtils and Describe<T>() understand maps onto a Value:
// its conversion target, how a converted Value is read back and how a typed value is
// stored. Texts, arrays and maps play the part of reference types: a null Value reads as
// their empty value. std::optional<T> keeps the null.

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "util/ConversionError.h"
#include "util/Value.h"

namespace zub {

// Declared without a body, so an unsupported type has no type member and ValueConvertible is false
// for it.
template <class T>
struct ValueTraits;

namespace detail {

[[noreturn]] inline void WrongKind(const Value& value, TypeId target) {
  throw ConversionError(std::string("converted value is ") + KindName(value.Kind()) + ", not " + TypeIdName(target));
}

// Read is a pointer to one of Value's As methods; auto is needed because the return type differs
// from one to the next.
template <class T, TypeId Target, ValueKind Kind, auto Read>
struct ScalarTraits {
  static constexpr TypeId type = Target;
  static constexpr bool nullable = false;
  static T From(const Value& value) {
    // Kinds must match exactly: an Int32 3 read as int64_t throws, and so does null, since a
    // scalar has no empty value to stand for it.
    if (value.Kind() != Kind) WrongKind(value, Target);
    return (value.*Read)();
  }
  static Value To(const T& v) { return Value(v); }
};

template <class E, TypeId Target, ValueKind Kind, auto Read>
struct ArrayTraits {
  static constexpr TypeId type = Target;
  static constexpr bool nullable = true;
  static std::vector<E> From(const Value& value) {
    if (value.IsNull()) return {};
    if (!value.IsArray()) WrongKind(value, Target);
    std::vector<E> out;
    out.reserve(value.AsArray().size());
    for (const auto& item : value.AsArray()) {
      // Null elements become zero or an empty text, so positions stay aligned: 1, null, 3 reads as
      // 1, 0, 3.
      if (item.IsNull()) {
        out.push_back(E{});
      } else if (item.Kind() == Kind) {
        out.push_back((item.*Read)());
      } else {
        // One element of another kind rejects the whole array. The message names the outer value:
        // "converted value is array, not Int32Array".
        WrongKind(value, Target);
      }
    }
    return out;
  }
  // An empty vector is stored as an empty array, not as null, so a null Value that passes through
  // From and To comes back as an empty array.
  static Value To(const std::vector<E>& v) {
    Value::Array items;
    items.reserve(v.size());
    for (const auto& item : v) items.emplace_back(item);
    return Value(std::move(items));
  }
};

}  // namespace detail

template <>
struct ValueTraits<bool> : detail::ScalarTraits<bool, TypeId::Bool, ValueKind::Bool, &Value::AsBool> {};
template <>
struct ValueTraits<int32_t> : detail::ScalarTraits<int32_t, TypeId::Int32, ValueKind::Int32, &Value::AsInt32> {};
template <>
struct ValueTraits<int64_t> : detail::ScalarTraits<int64_t, TypeId::Int64, ValueKind::Int64, &Value::AsInt64> {};
template <>
struct ValueTraits<float> : detail::ScalarTraits<float, TypeId::Float, ValueKind::Float, &Value::AsFloat> {};
template <>
struct ValueTraits<double> : detail::ScalarTraits<double, TypeId::Double, ValueKind::Double, &Value::AsDouble> {};

template <>
struct ValueTraits<std::string> {
  static constexpr TypeId type = TypeId::String;
  static constexpr bool nullable = true;
  static std::string From(const Value& value) {
    if (value.IsNull()) return {};
    if (!value.IsString()) detail::WrongKind(value, type);
    return value.AsString();
  }
  static Value To(const std::string& v) { return Value(v); }
};

template <>
struct ValueTraits<std::vector<int32_t>>
    : detail::ArrayTraits<int32_t, TypeId::Int32Array, ValueKind::Int32, &Value::AsInt32> {};
template <>
struct ValueTraits<std::vector<int64_t>>
    : detail::ArrayTraits<int64_t, TypeId::Int64Array, ValueKind::Int64, &Value::AsInt64> {};
template <>
struct ValueTraits<std::vector<double>>
    : detail::ArrayTraits<double, TypeId::DoubleArray, ValueKind::Double, &Value::AsDouble> {};
template <>
struct ValueTraits<std::vector<std::string>>
    : detail::ArrayTraits<std::string, TypeId::StringArray, ValueKind::String, &Value::AsString> {};

template <>
struct ValueTraits<ValueMap> {
  static constexpr TypeId type = TypeId::Map;
  static constexpr bool nullable = true;
  static ValueMap From(const Value& value) {
    if (value.IsNull()) return {};
    if (!value.IsMap()) detail::WrongKind(value, type);
    // Returns a copy, so the result does not depend on how long the Value lives.
    return value.AsMap();
  }
  static Value To(const ValueMap& v) { return Value(v); }
};

// A Value field or target holds whatever it is given ("scalar, any type").
template <>
struct ValueTraits<Value> {
  static constexpr TypeId type = TypeId::Other;
  static constexpr bool nullable = true;
  static Value From(const Value& value) { return value; }
  static Value To(const Value& v) { return v; }
};

template <class T>
struct ValueTraits<std::optional<T>> {
  static constexpr TypeId type = ValueTraits<T>::type;
  static constexpr bool nullable = true;
  static std::optional<T> From(const Value& value) {
    // Null has to be caught before the inner From, which would throw for a scalar and give an
    // empty text, array or map for the others.
    if (value.IsNull()) return std::nullopt;
    return ValueTraits<T>::From(value);
  }
  static Value To(const std::optional<T>& v) { return v ? ValueTraits<T>::To(*v) : Value(); }
};

template <class T>
concept ValueConvertible = requires {
  ValueTraits<T>::type;
};

}  // namespace zub
