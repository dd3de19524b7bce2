#pragma once
// The base of every definition record.

#include <cstdint>
#include <string>

#include "data/EntityInformation.h"
#include "defs/JsonDataSourceSupport.h"
#include "util/Describe.h"

class BasedDef : public JsonDataSourceSupport {
 public:
  // The key that marks a record's entity id in its field description.
  static constexpr const char* kEntityIdKey = zub::data::kIdKey;

  int32_t id = 0;

  // Called by the repository facade once the row is attached: records whose members are
  // named differently in the file fill them from the row here.
  virtual void Initialize() {}
  virtual std::string ToString() const { return zub::ObjectUtils::ToStringReflection(*this); }

  static const zub::Fields<BasedDef>& Describe() {
    static const zub::Fields<BasedDef> fields{zub::Field("id", &BasedDef::id, std::nullopt, kEntityIdKey)};
    return fields;
  }
};
