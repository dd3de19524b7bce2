#pragma once
// One alien of one group and level.

#include <cstdint>

#include "defs/BasedDef.h"

class DefRow;

class AlienDef : public BasedDef {
 public:
  int32_t groupId = 0;
  int32_t resId = 0;
  int32_t level = 0;
  int32_t eatExp = 0;
  int32_t targetExp = 0;
  int32_t eatScore = 0;
  float speedMulit = 0;
  float effectScale = 0;
  bool menuShow = false;

  static AlienDef FromRow(const DefRow& row);
  // "speed" and "menuShow" from the attached row.
  void Initialize() override;

  std::string ToString() const override { return zub::ObjectUtils::ToStringReflection(*this); }
  static const zub::Fields<AlienDef>& Describe();
};
