#pragma once
// Where the game keeps its files: the user data folder (preferences, analytics, device id)
// and the assets folder it reads content from.

#include <filesystem>

namespace engine {

class Paths {
 public:
  // $XDG_DATA_HOME/gobble-galaxy, else ~/.local/share/gobble-galaxy, unless SetDataDir chose
  // another. Created on each call if missing; a failure is logged and the path still returned,
  // so callers see the real error when they write.
  static std::filesystem::path DataDir();
  // --data-dir; an empty path returns to the default.
  static void SetDataDir(const std::filesystem::path& dir);
  static std::filesystem::path DefaultDataDir();

  // The --assets folder, else $GOBBLE_ASSETS, else "assets" under the working folder.
  static std::filesystem::path AssetsDir();
  static void SetAssetsDir(const std::filesystem::path& dir);
};

}  // namespace engine
