#pragma once
// The screens' building blocks: buttons, panel, toggles, hearts, stars, icons, the tutorial
// hand, the experience bar, reel symbols and plain white shapes for tinting.

#include <string>

#include "engine/resources/Bitmap.h"

namespace art {

class UiKitArt {
 public:
  // colour: "green", "blue", "orange" or "grey". Throws std::out_of_range otherwise.
  static engine::Bitmap Button(const std::string& colour);
  static engine::Bitmap Panel();
  static engine::Bitmap Toggle(bool on);
  static engine::Bitmap Heart(bool full);
  static engine::Bitmap Star(bool full);
  // name: settings, sound, vibration, language, home, play, pause or close.
  static engine::Bitmap Icon(const std::string& name);
  static engine::Bitmap Finger();
  static engine::Bitmap ExpFrame();
  static engine::Bitmap ExpFill();
  static engine::Bitmap WhiteCircle();
  static engine::Bitmap WhiteRect();
  // The lottery reel symbol `index` (1 or 2) of an alien group: one of its aliens on a tile.
  static engine::Bitmap ReelSymbol(int group, int index);
};

}  // namespace art
