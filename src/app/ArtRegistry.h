#pragma once
// Makes the procedural art and sound known to the engine's resources by path. Pictures
// are drawn on first use, so registering costs nothing at start-up.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

class ArtRegistry {
 public:
  // Rigs made ahead of the aliens the field is about to show.
  static constexpr int kRigsAhead = 3;

  // Sprites are made at the size the window shows them (ArtScale(), from the screen size
  // at the time), standing for their size in design units.
  static void RegisterAll();
  static float ArtScale();
  // What a window run draws ahead on a worker (art::Warmup), most urgent first: the
  // screens' kit, the field and every level's picture of the player's group, the rigs of its
  // first levels, then the mission cards' aliens of the other groups.
  static std::vector<std::function<void()>> WarmupJobs(int group, const std::string& locale);
  // The sprites among them, for the renderer to get ready in idle time.
  static std::vector<std::shared_ptr<engine::Sprite>> WarmupSprites(int group, const std::string& locale);
  // One warm-up job per sprite, each making its picture.
  static std::vector<std::function<void()>> PictureJobs(const std::vector<std::shared_ptr<engine::Sprite>>& sprites);
  // The rigs of the levels from `level` up to kRigsAhead above it (the player grew).
  static std::vector<std::function<void()>> RigsAround(int group, int level);
  // The alien rigs a window run keeps made while the player plays `group`: its own, once
  // made, and the mission cards' aliens. The other groups' go once their aliens are gone.
  static void KeepRigsFor(int group);
  // Lets go of the pictures only other missions show (their fields and level pictures) and
  // the revive titles of other languages; they are made again if asked for.
  static void KeepPicturesFor(int group, const std::string& locale);
  // Every level's rig of `group`, the first levels first: a new mission makes its whole group
  // ahead, so the field never waits for one and the memory held stays put over its games.
  static std::vector<std::function<void()>> GroupRigs(int group);
};
