#pragma once
// Makes the procedural art and sound known to the engine's resources by path. Pictures
// are drawn on first use, so registering costs nothing at start-up.

class ArtRegistry {
 public:
  static void RegisterAll();
};
