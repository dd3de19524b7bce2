/*
 * Fills an alien from a row of the definitions and describes its members by name. FromRow copies
 * the columns, and Initialize reads two of them again from the attached row, "speed" because its
 * member has another name and "menuShow" because a number becomes a flag.
 */
#include "defs/AlienDef.h"

#include "defs/DefRow.h"

AlienDef AlienDef::FromRow(const DefRow& row) {
  AlienDef def;
  def.id = row.Int("id");
  def.groupId = row.Int("groupId");
  def.resId = row.Int("resId");
  def.level = row.Int("level");
  def.eatExp = row.Int("eatExp");
  def.targetExp = row.Int("targetExp");
  def.eatScore = row.Int("eatScore");
  def.speedMulit = row.Float("speed");
  def.effectScale = row.Float("effectScale");
  // The column may be absent, so Has is asked first. Only 1 gives true; 0 or 2 gives false.
  def.menuShow = row.Has("menuShow") && row.Int("menuShow") == 1;
  return def;
}

void AlienDef::Initialize() {
  // Without an attached row the present values stay; going on could reset menuShow, which is
  // assigned unconditionally below.
  if (!GetSourceJsonData()) return;
  if (HasSource("speed")) speedMulit = GetSourceValue<float>("speed");
  menuShow = HasSource("menuShow") && GetSourceValue<int32_t>("menuShow") == 1;
}

const zub::Fields<AlienDef>& AlienDef::Describe() {
  // The first entry is the base's id with its entity id key.
  static const zub::Fields<AlienDef> fields{BasedDef::Describe()[0],
                                            zub::Field("groupId", &AlienDef::groupId),
                                            zub::Field("resId", &AlienDef::resId),
                                            zub::Field("level", &AlienDef::level),
                                            zub::Field("eatExp", &AlienDef::eatExp),
                                            zub::Field("targetExp", &AlienDef::targetExp),
                                            zub::Field("eatScore", &AlienDef::eatScore),
                                            zub::Field("speedMulit", &AlienDef::speedMulit),
                                            zub::Field("effectScale", &AlienDef::effectScale),
                                            zub::Field("menuShow", &AlienDef::menuShow)};
  return fields;
}
