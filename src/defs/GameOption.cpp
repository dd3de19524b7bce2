/*
 * Lists the fields of GameOption by name and member, with the option id for those that an option
 * can set. GameOptionManager walks the list, skips fields without an id and looks up the others by
 * the id's decimal text. For example, the pair "3002" and "2.5" sets createTimeLimit to 2.5.
 */
#include "defs/GameOption.h"

const zub::Fields<GameOption>& GameOption::Describe() {
  using zub::Field;
  // Built once, on the first call, so the returned reference stays valid. An id must belong to one
  // field only, since two fields sharing it would both take the same option's value. A new field
  // stays out of reach of the options until it is listed here with an id.
  static const zub::Fields<GameOption> fields{
      Field("loginMode", &GameOption::loginMode),
      Field("redGiftState", &GameOption::redGiftState),
      Field("nativeAdState", &GameOption::nativeAdState),
      Field("interstitialADState", &GameOption::interstitialADState),
      Field("maxHpCount", &GameOption::maxHpCount, 2001),
      Field("saveCurrentLevel", &GameOption::saveCurrentLevel),
      Field("saveCurrentGroupId", &GameOption::saveCurrentGroupId),
      Field("oneTimeMaxCreateCount", &GameOption::oneTimeMaxCreateCount, 3001),
      Field("createTimeLimit", &GameOption::createTimeLimit, 3002),
      Field("bigPropDuration", &GameOption::bigPropDuration, 3003),
      Field("doublePropDuration", &GameOption::doublePropDuration, 3004),
      Field("alienWaveTimeLimit", &GameOption::alienWaveTimeLimit, 3006),
      Field("alienWaveMaxCreateCount", &GameOption::alienWaveMaxCreateCount, 3007),
      Field("noActionCheckTime", &GameOption::noActionCheckTime, 3008),
      Field("noActionInitAdState", &GameOption::noActionInitAdState, 3009),
      Field("insAdTimeLimit", &GameOption::insAdTimeLimit, 3010),
      Field("expPropAdState", &GameOption::expPropAdState, 5001),
      Field("levelUpPropAdState", &GameOption::levelUpPropAdState, 5002),
      Field("bombPropAdState", &GameOption::bombPropAdState, 5003),
      Field("bigPropAdState", &GameOption::bigPropAdState, 5004),
      Field("bigPropMuilti", &GameOption::bigPropMuilti, 5005),
      Field("bigPropCreateDelay", &GameOption::bigPropCreateDelay, 5006),
      Field("bombPropCreateDelay", &GameOption::bombPropCreateDelay, 5007),
      Field("expPropCreateDelay", &GameOption::expPropCreateDelay, 5008),
      Field("levelupPropCreateDelay", &GameOption::levelupPropCreateDelay, 5009)};
  return fields;
}
