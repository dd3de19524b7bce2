#pragma once
// The stored JSON form of described records: one object per record, each described field
// under its name. Reading takes the members it knows, leaves absent ones at their defaults
// and refuses a member that does not convert to its field, so what was written reads back
// as it was.

#include <string>

#include "util/ConversionError.h"
#include "util/Describe.h"
#include "util/Value.h"

namespace zub::data {

class EntityJson {
 public:
  template <Described T>
  static Value ToRow(const T& entity) {
    ValueMap row;
    for (const auto& field : Describe<T>()) row.Set(Value(field.Name()), field.Get(entity));
    return Value(std::move(row));
  }

  // zub::ConversionError naming the member when the row is no object or a member does not fit.
  template <Described T>
  static T FromRow(const Value& row) {
    if (!row.IsMap()) throw ConversionError("a record is " + std::string(KindName(row.Kind())) + ", not an object");
    T entity{};
    for (const auto& field : Describe<T>()) {
      const Value* member = row.AsMap().Find(Value(field.Name()));
      if (member == nullptr) continue;
      if (!field.Set(entity, *member)) {
        throw ConversionError("member \"" + field.Name() + "\": " + member->ToString() + " is no " +
                              TypeIdName(field.Type()));
      }
    }
    return entity;
  }

  static std::string Write(const Value::Array& rows);
  // zub::ConversionError when the text is not JSON or not a JSON array.
  static Value::Array ParseArray(const std::string& text);
};

}  // namespace zub::data
