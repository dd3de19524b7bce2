/*
 * Builds PropDef's field table once, on the first call: the base table's first field, then four of
 * its own.
 */
#include "defs/PropDef.h"

const zub::Fields<PropDef>& PropDef::Describe() {
  static const zub::Fields<PropDef> fields{
      BasedDef::Describe()[0], zub::Field("type", &PropDef::type), zub::Field("name", &PropDef::name),
      zub::Field("description", &PropDef::description), zub::Field("imageResId", &PropDef::imageResId)};
  return fields;
}
