/*
 * Pairs an alien id with its weight; FromRow fills the pair and ToString prints it through the
 * described fields.
 */
#pragma once
// One possible outcome of the start-level lottery.

#include <cstdint>

#include "defs/BasedDef.h"

class DefRow;

class AlienLotteryDef : public BasedDef {
 public:
  int32_t alienId = 0;
  // CheckData reports 0 or less.
  int32_t alienWeight = 0;

  static AlienLotteryDef FromRow(const DefRow& row);

  std::string ToString() const override { return zub::ObjectUtils::ToStringReflection(*this); }
  static const zub::Fields<AlienLotteryDef>& Describe();
};
