#pragma once
// One review sheet of all the game's art: every alien by group and level, every catalogued
// sprite and a strip of animation frames.

#include <string>

namespace art {

class Gallery {
 public:
  // Draws the sheet and writes it as PNG. Throws std::runtime_error when the file cannot be
  // written. Returns the milliseconds spent drawing (the art itself included).
  static double Write(const std::string& path);
};

}  // namespace art
