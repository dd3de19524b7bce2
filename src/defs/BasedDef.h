#pragma once
// The base of every definition record.

#include <cstdint>
#include <string>

#include "defs/JsonDataSourceSupport.h"
#include "util/Describe.h"

class BasedDef : public JsonDataSourceSupport {
 public:
  // The key that marks a record's entity id in its field description.
  static constexpr const char* kEntityIdKey = "Id";

  int32_t id = 0;

  virtual void Initialize() {}
  virtual std::string ToString() const { return zub::ObjectUtils::ToStringReflection(*this); }

  static const zub::Fields<BasedDef>& Describe() {
    static const zub::Fields<BasedDef> fields{zub::Field("id", &BasedDef::id, std::nullopt, kEntityIdKey)};
    return fields;
  }
};
