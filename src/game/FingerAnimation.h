#pragma once
// The swiping hand of the tutorial hint: left and right across the screen, forever.

#include "engine/scene/Component.h"

class FingerAnimation : public engine::Component {
 public:
  static constexpr float kReach = 250.0f;
  static constexpr float kSwipeSeconds = 2.0f;

  void Start() override;
};
