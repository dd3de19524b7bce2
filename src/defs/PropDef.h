#pragma once
// A prop definition built from a "props" row by member name.

#include <cstdint>
#include <string>

#include "defs/BasedDef.h"

class PropDef : public BasedDef {
 public:
  int32_t type = 0;
  std::string name;
  std::string description;
  // The id's text: props' pictures are named after their row.
  std::string imageResId;

  void Initialize() override { imageResId = std::to_string(id); }

  std::string ToString() const override { return zub::ObjectUtils::ToStringReflection(*this); }
  static const zub::Fields<PropDef>& Describe();
};
