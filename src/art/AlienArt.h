#pragma once
// The 45 aliens: three families (1 jelly blobs, 2 squids, 3 crab-beetles) of fifteen levels.
// Everything is drawn on first request; the results are shared and never change, so callers
// may hold on to them. A rig lives as long as someone holds it, and the rigs the game will
// soon need again (see KeepOnly) are held here too; the still pictures are kept for the run.
// Safe to call from any thread.

#include <functional>
#include <memory>
#include <string>

#include "art/AlienRig.h"
#include "engine/resources/Bitmap.h"

namespace art {

class AlienArt {
 public:
  static constexpr int kGroups = 3;
  static constexpr int kLevels = 15;

  // The rig, made now when nobody holds it. Throws std::out_of_range outside groups 1..3
  // and levels 1..15.
  static std::shared_ptr<const AlienRig> Rig(int group, int level);
  // Which rigs stay made while nothing else holds them: those `keep` wants (the mission being
  // played, the mission cards). Rigs kept before that it no longer wants are let go now, and
  // go as soon as their last holder does. Until the first call every rig is kept.
  static void KeepOnly(const std::function<bool(int group, int level)>& keep);
  static bool IsKept(int group, int level);
  // Makes a rig ahead of need (a warm-up job), if it is one that is kept.
  static void Prepare(int group, int level);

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

  // "alien rigs N (X MB), alien pictures N (X MB)", for the memory report: the rigs alive,
  // kept or held elsewhere.
  static std::string MemoryUse();
};

}  // namespace art
