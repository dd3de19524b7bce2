/*
 * Converts a y-up clip to y-down pixels, rounding outwards.
 */
#include "engine/render/FramePainter.h"

#include <cmath>

namespace engine {

// At height 100, y 10.5 to 20.5 becomes 79 to 90.
PixelBox PixelBox::FromClip(const Rect& clip, int screenHeight) {
  return {static_cast<int>(std::floor(clip.xMin())), screenHeight - static_cast<int>(std::ceil(clip.yMax())),
          static_cast<int>(std::ceil(clip.xMax())), screenHeight - static_cast<int>(std::floor(clip.yMin()))};
}

}  // namespace engine
