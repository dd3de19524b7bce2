#pragma once
// Marks an effect object as belonging to the big prop or the double-experience prop.

#include "engine/scene/Component.h"

class AlienEffectView : public engine::Component {
 public:
  bool isBigEffct = false;
  bool isDoubleExpEffect = false;
};
