/*
 * Fills a mission level from a row of the definitions and describes its members by name. FromRow
 * sets all members, and Initialize then repeats only the three thresholds, whose columns are named
 * differently from the members; the ratios have the same name in both places.
 */
#include "defs/AlienGroupDef.h"

#include "defs/DefRow.h"

AlienGroupDef AlienGroupDef::FromRow(const DefRow& row) {
  AlienGroupDef def;
  def.id = row.Int("id");
  def.groupId = row.Int("groupId");
  def.score = row.Int("score");
  // The column is spelled with the letter l ("scaleLvl_1"), the member with the digit one
  // ("scaleLv1_1"). Mixing them up asks for a column under the wrong name.
  def.scaleLv1_1 = row.Int("scaleLvl_1");
  def.scaleRatio_1 = row.Float("scaleRatio_1");
  def.scaleLv1_2 = row.Int("scaleLvl_2");
  def.scaleRatio_2 = row.Float("scaleRatio_2");
  def.scaleLv1_3 = row.Int("scaleLvl_3");
  def.scaleRatio_3 = row.Float("scaleRatio_3");
  return def;
}

void AlienGroupDef::Initialize() {
  // Each threshold is looked up by itself, so an absent column leaves that member at its earlier
  // value.
  if (HasSource("scaleLvl_1")) scaleLv1_1 = GetSourceValue<int32_t>("scaleLvl_1");
  if (HasSource("scaleLvl_2")) scaleLv1_2 = GetSourceValue<int32_t>("scaleLvl_2");
  if (HasSource("scaleLvl_3")) scaleLv1_3 = GetSourceValue<int32_t>("scaleLvl_3");
}

const zub::Fields<AlienGroupDef>& AlienGroupDef::Describe() {
  // The thresholds are described under their member names, not their column names.
  static const zub::Fields<AlienGroupDef> fields{BasedDef::Describe()[0],
                                                 zub::Field("groupId", &AlienGroupDef::groupId),
                                                 zub::Field("score", &AlienGroupDef::score),
                                                 zub::Field("scaleLv1_1", &AlienGroupDef::scaleLv1_1),
                                                 zub::Field("scaleRatio_1", &AlienGroupDef::scaleRatio_1),
                                                 zub::Field("scaleLv1_2", &AlienGroupDef::scaleLv1_2),
                                                 zub::Field("scaleRatio_2", &AlienGroupDef::scaleRatio_2),
                                                 zub::Field("scaleLv1_3", &AlienGroupDef::scaleLv1_3),
                                                 zub::Field("scaleRatio_3", &AlienGroupDef::scaleRatio_3)};
  return fields;
}
