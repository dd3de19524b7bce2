#pragma once
// Makes the procedural art and sound known to the engine's resources by path. Pictures
// are drawn on first use, so registering costs nothing at start-up.

#include <functional>
#include <string>
#include <vector>

class ArtRegistry {
 public:
  static void RegisterAll();
  // What a window run draws ahead on a worker (art::Warmup), most urgent first: the
  // screens' kit, then the field, aliens and pictures of the player's group, then the
  // mission cards' aliens of the other groups.
  static std::vector<std::function<void()>> WarmupJobs(int group, const std::string& locale);
};
