#pragma once
// The tunable numbers of play, shared by reference: every holder sees an override as soon
// as it is applied. A field with an option id in its description is set by the option row
// of that id (there is no option 3005).

#include <cstdint>
#include <string>

#include "defs/LoginMode.h"
#include "util/Describe.h"

class GameOption {
 public:
  LoginMode loginMode = LoginMode::GUESS;
  // Follows the platform once the manager has initialised.
  int32_t redGiftState = 1;
  int32_t nativeAdState = 0;
  int32_t interstitialADState = 0;
  int32_t maxHpCount = 5;
  int32_t saveCurrentLevel = 0;
  int32_t saveCurrentGroupId = 1;
  int32_t oneTimeMaxCreateCount = 5;
  float createTimeLimit = 2.7f;
  int32_t bigPropDuration = 60;
  int32_t doublePropDuration = 60;
  int32_t alienWaveTimeLimit = 10;
  int32_t alienWaveMaxCreateCount = 30;
  int32_t noActionCheckTime = 5;
  int32_t noActionInitAdState = 0;
  int32_t insAdTimeLimit = 3;
  int32_t expPropAdState = 0;
  int32_t levelUpPropAdState = 1;
  int32_t bombPropAdState = 2;
  int32_t bigPropAdState = 2;
  float bigPropMuilti = 1.5f;
  int32_t bigPropCreateDelay = 10;
  int32_t bombPropCreateDelay = 10;
  int32_t expPropCreateDelay = 15;
  int32_t levelupPropCreateDelay = 5;

  std::string ToString() const { return zub::ObjectUtils::ToStringReflection(*this); }
  static const zub::Fields<GameOption>& Describe();
};
