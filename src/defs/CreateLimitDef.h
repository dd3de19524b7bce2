#pragma once
// The spawn limits of one player level: how many spawn positions a spawn uses and how
// likely each alien level is.

#include <cstdint>
#include <vector>

#include "defs/BasedDef.h"
#include "defs/IntWeightGroupRandom.h"

class DefRow;

class CreateLimitDef : public BasedDef {
 public:
  static constexpr int kMaxWeightLevel = 15;

  int32_t levelId = 0;
  // [min, max] spawn positions per spawn; callers draw between them, both included.
  std::vector<int32_t> createArea;
  IntWeightGroupRandom<int> alienWeight;

  static CreateLimitDef FromRow(const DefRow& row);
  // The spawn area text and the "weight_" members from the attached row; an area that does
  // not parse stays empty.
  void Initialize() override;
  // "2,4" and " 2 , 4 " give [2, 4]; parts after the second are ignored. Raises
  // std::invalid_argument with fewer than two parts or a part that is no integer.
  static std::vector<int32_t> ParseCreateArea(const std::string& text);

  std::string ToString() const override { return zub::ObjectUtils::ToStringReflection(*this); }
  static const zub::Fields<CreateLimitDef>& Describe();
};
