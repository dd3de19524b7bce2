#pragma once
// One mission level: the alien group it plays, its score goal and its zoom thresholds.

#include <cstdint>

#include "defs/BasedDef.h"

class DefRow;

class AlienGroupDef : public BasedDef {
 public:
  int32_t groupId = 0;
  // The mission's goal, and the experience target of the virtual level 16.
  int32_t score = 0;
  int32_t scaleLv1_1 = 0;
  float scaleRatio_1 = 1;
  int32_t scaleLv1_2 = 0;
  float scaleRatio_2 = 1;
  int32_t scaleLv1_3 = 0;
  float scaleRatio_3 = 1;

  static AlienGroupDef FromRow(const DefRow& row);
  // The thresholds, named "scaleLvl_" in the file, from the attached row.
  void Initialize() override;

  std::string ToString() const override { return zub::ObjectUtils::ToStringReflection(*this); }
  static const zub::Fields<AlienGroupDef>& Describe();
};
