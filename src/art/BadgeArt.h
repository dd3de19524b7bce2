#pragma once
// Level badges and the revive titles: the game's bold lettering.

#include <string>

#include "engine/resources/Bitmap.h"

namespace art {

class BadgeArt {
 public:
  // A shield with a star and the level number; any level from 1 (the HUD asks for 16 at the top).
  static engine::Bitmap Level(int level);
  // The word for "revive" in the locale's language ("en", "rus", "thai", ...), as a glowing title.
  static engine::Bitmap ReviveTitle(const std::string& locale);
  // The title word for a locale; empty for a locale the game does not know.
  static std::string ReviveWord(const std::string& locale);
};

}  // namespace art
