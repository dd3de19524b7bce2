#pragma once
// The deep-space field backgrounds, one colour world per alien group.

#include "engine/resources/Bitmap.h"

namespace art {

class BackgroundArt {
 public:
  static constexpr int kWidth = 750;
  static constexpr int kHeight = 1334;
  // Group 1 teal and green, 2 violet and pink, 3 orange and red. Throws std::out_of_range otherwise.
  static engine::Bitmap Field(int group);
};

}  // namespace art
