#pragma once
// Power-up bubbles, the ad badge and the short-lived effects.

#include <string>

#include "engine/resources/Bitmap.h"

namespace art {

class PropArt {
 public:
  // kind: "big" (enlarge), "boom" (bomb), "exp" (x2) or "levelup". Throws std::out_of_range otherwise.
  static engine::Bitmap Bubble(const std::string& kind);
  static engine::Bitmap AdBadge();

  static engine::Bitmap BiteParticle();
  static engine::Bitmap ChompRing();
  static engine::Bitmap LevelUpRing();
  static engine::Bitmap Sparkle();
  // The player's own mark: a soft glow with a bright dashed ring, drawn under the avatar so it
  // is found at a glance among aliens of its level.
  static engine::Bitmap AvatarHalo();
};

}  // namespace art
