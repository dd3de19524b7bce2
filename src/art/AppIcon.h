#pragma once
// The game's icon for desktop menus and packages: a grinning alien on a starry tile, drawn
// by the same painters as the game so it always looks like the game.

#include <string>

namespace art {

class AppIcon {
 public:
  // Writes a sizePx × sizePx PNG. Throws std::runtime_error when the file cannot be written
  // and std::out_of_range for a size outside 16..1024.
  static void Write(const std::string& path, int sizePx);
};

}  // namespace art
