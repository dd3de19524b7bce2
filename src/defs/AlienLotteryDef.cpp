/*
 * Fills a lottery entry from a row and describes its members; the column and member names agree,
 * so it needs no Initialize of its own.
 */
#include "defs/AlienLotteryDef.h"

#include "defs/DefRow.h"

AlienLotteryDef AlienLotteryDef::FromRow(const DefRow& row) {
  AlienLotteryDef def;
  def.id = row.Int("id");
  def.alienId = row.Int("alienId");
  def.alienWeight = row.Int("alienWeight");
  return def;
}

const zub::Fields<AlienLotteryDef>& AlienLotteryDef::Describe() {
  // The base's id field comes first and brings the entity id key.
  static const zub::Fields<AlienLotteryDef> fields{BasedDef::Describe()[0],
                                                   zub::Field("alienId", &AlienLotteryDef::alienId),
                                                   zub::Field("alienWeight", &AlienLotteryDef::alienWeight)};
  return fields;
}
