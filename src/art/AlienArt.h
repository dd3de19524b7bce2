#pragma once
// The 45 aliens: three families (1 jelly blobs, 2 squids, 3 crab-beetles) of fifteen levels.
// Everything is drawn on first request and kept for the run; the results are shared and
// never change, so callers may hold on to them. Safe to call from any thread.

#include <memory>
#include <string>

#include "art/AlienRig.h"
#include "engine/resources/Bitmap.h"

namespace art {

class AlienArt {
 public:
  static constexpr int kGroups = 3;
  static constexpr int kLevels = 15;

  // Throws std::out_of_range outside groups 1..3 and levels 1..15.
  static const AlienRig& Rig(int group, int level);

  // The still picture at rest, fitted and centred in a sizePx square (the HUD pictures).
  // Throws std::out_of_range for a bad alien or a size outside 1..2048.
  static std::shared_ptr<const engine::Bitmap> Picture(int group, int level, int sizePx);
  // The same picture drawn afresh and not kept; it stands for a `shownAsPx` square (its
  // logical size), for art drawn at the size a window shows it.
  static engine::Bitmap DrawPicture(int group, int level, int sizePx, int shownAsPx);

  // One animation frame at art scale. The body centre lands at (-rig.left + margin,
  // rig.top + margin) of the result, with margin = MarginFor(rig).
  static engine::Bitmap Compose(const AlienRig& rig, const AlienPose& pose);
  static int MarginFor(const AlienRig& rig);

  // "alien rigs N (X MB), alien pictures N (X MB)", for the memory report.
  static std::string MemoryUse();
};

}  // namespace art
