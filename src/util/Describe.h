#pragma once
// Field descriptions of record types: each record lists its fields once, in declaration
// order, next to the type. Text forms, typed settings, option ids, property copying and
// the shell's argument conversion all work from these lists.
//
//   struct GameOption {
//     int maxHpCount = 5;
//     float createTimeLimit = 2.7f;
//     LoginMode loginMode = LoginMode::GUESS;  // an enum with zub::EnumMembers
//     static const zub::Fields<GameOption>& Describe() {
//       static const zub::Fields<GameOption> fields{
//           zub::Field("maxHpCount", &GameOption::maxHpCount, 2001),
//           zub::Field("createTimeLimit", &GameOption::createTimeLimit, 3002),
//           zub::Field("loginMode", &GameOption::loginMode)};
//       return fields;
//     }
//     std::string ToString() const { return zub::ToString(*this); }
//   };
//
// Supported field types: bool, int32_t, int64_t, float, double, std::string, the vectors
// of int32_t, int64_t, double and std::string, zub::Value (any scalar, stored as given),
// std::optional of these, and enums described with EnumMembers. Enum fields read and
// write their member's number (TypeId Int32); Set also accepts a member name.

#include <algorithm>
#include <exception>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "util/ConvertUtils.h"
#include "util/EnumUtils.h"
#include "util/ObjectUtils.h"
#include "util/TypeName.h"
#include "util/Value.h"
#include "util/ValueTraits.h"

namespace zub {

template <class T>
class FieldInfo {
 public:
  using Getter = std::function<Value(const T&)>;
  using Setter = std::function<bool(T&, const Value&)>;
  using Texter = std::function<std::string(const T&)>;

  FieldInfo(std::string name, TypeId type, bool isEnum, std::optional<int> id, std::string key, Getter get, Setter set,
            Texter text)
      : _name(std::move(name)),
        _type(type),
        _isEnum(isEnum),
        _id(id),
        _key(std::move(key)),
        _get(std::move(get)),
        _set(std::move(set)),
        _text(std::move(text)) {}

  // A base class's field, listed in a derived record's description.
  template <class Base>
  requires(std::is_base_of_v<Base, T> && !std::is_same_v<Base, T>)
      FieldInfo(const FieldInfo<Base>& base)  // NOLINT(google-explicit-constructor): reads as a plain list entry
      : FieldInfo(
            base.Name(), base.Type(), base.IsEnum(), base.Id(), base.Key(),
            [base](const T& obj) { return base.Get(obj); }, [base](T& obj, const Value& v) { return base.Set(obj, v); },
            [base](const T& obj) { return base.Text(obj); }) {}

  const std::string& Name() const { return _name; }
  TypeId Type() const { return _type; }
  bool IsEnum() const { return _isEnum; }
  std::optional<int> Id() const { return _id; }
  // Empty when the field has no key.
  const std::string& Key() const { return _key; }

  Value Get(const T& obj) const { return _get(obj); }
  // Converts by ConvertUtils::ConvertTo to the field's type; false, leaving the field as it
  // was, when the value does not convert (or is null for a field that cannot hold null).
  bool Set(T& obj, const Value& value) const { return _set(obj, value); }
  // The field's value as ObjectUtils::NullSafeToString renders it (enums by name).
  std::string Text(const T& obj) const { return _text(obj); }

 private:
  std::string _name;
  TypeId _type;
  bool _isEnum;
  std::optional<int> _id;
  std::string _key;
  Getter _get;
  Setter _set;
  Texter _text;
};

template <class T, class M>
FieldInfo<T> Field(std::string name, M T::*member, std::optional<int> id = std::nullopt, std::string key = {}) {
  auto text = [member](const T& obj) { return ObjectUtils::NullSafeToString(obj.*member); };
  if constexpr (DescribedEnum<M>) {
    return FieldInfo<T>(
        std::move(name), TypeId::Int32, true, id, std::move(key),
        [member](const T& obj) { return Value(static_cast<int32_t>(obj.*member)); },
        [member](T& obj, const Value& value) {
          M parsed{};
          if (!EnumUtils::TryParse(value, parsed)) return false;
          obj.*member = parsed;
          return true;
        },
        text);
  } else {
    static_assert(ValueConvertible<M>, "Field: unsupported member type");
    using Traits = ValueTraits<M>;
    return FieldInfo<T>(
        std::move(name), Traits::type, false, id, std::move(key),
        [member](const T& obj) { return Traits::To(obj.*member); },
        [member](T& obj, const Value& value) {
          try {
            if constexpr (std::is_same_v<M, Value>) {
              obj.*member = value;
            } else {
              Value converted = ConvertUtils::ConvertTo(value, Traits::type);
              if (converted.IsNull() && !IsOptional<M>::value) return false;
              obj.*member = Traits::From(converted);
            }
            return true;
          } catch (const std::exception&) {
            return false;
          }
        },
        text);
  }
}

template <class T>
class Fields {
 public:
  // The record's name in text forms defaults to its class name without namespaces.
  Fields(std::initializer_list<FieldInfo<T>> fields) : _typeName(ShortTypeName<T>()), _fields(fields) {}
  Fields(std::string typeName, std::initializer_list<FieldInfo<T>> fields)
      : _typeName(std::move(typeName)), _fields(fields) {}

  const std::string& TypeName() const { return _typeName; }
  size_t Size() const { return _fields.size(); }
  const FieldInfo<T>& operator[](size_t index) const { return _fields[index]; }
  auto begin() const { return _fields.begin(); }
  auto end() const { return _fields.end(); }

  const FieldInfo<T>* Find(std::string_view name, bool ignoreCase = false) const {
    return FindIf([&](const FieldInfo<T>& f) {
      return ignoreCase ? EnumUtils::EqualsIgnoreCase(f.Name(), name) : f.Name() == name;
    });
  }
  const FieldInfo<T>* FindById(int id) const {
    return FindIf([&](const FieldInfo<T>& f) { return f.Id() == id; });
  }
  const FieldInfo<T>* FindByKey(std::string_view key) const {
    return FindIf([&](const FieldInfo<T>& f) { return !f.Key().empty() && f.Key() == key; });
  }

 private:
  template <class P>
  const FieldInfo<T>* FindIf(P predicate) const {
    auto it = std::find_if(_fields.begin(), _fields.end(), predicate);
    return it == _fields.end() ? nullptr : &*it;
  }

  std::string _typeName;
  std::vector<FieldInfo<T>> _fields;
};

template <Described T>
const Fields<T>& Describe() {
  return T::Describe();
}

// The text form of a described record: "{ Rec , a = 1, b = 2}".
template <Described T>
std::string ToString(const T& obj) {
  return ObjectUtils::ToStringReflection(obj);
}

}  // namespace zub
