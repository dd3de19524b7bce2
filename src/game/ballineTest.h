#pragma once
// Plays every clip of its animation player one after another, cross-fading, and starts
// over after the last. The clip "ballLineAnimation" ends the sequence where it stands.

#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class AnimationPlayer;
}

class ballineTest : public engine::Component {
 public:
  static constexpr const char* kFinalClip = "ballLineAnimation";

  void OnEnable() override;
  void OnDisable() override;

  engine::AnimationPlayer* ani = nullptr;  // the player on this object when not set
  std::vector<std::string> list;

 private:
  engine::Routine PlaySequence();
};
