#pragma once
// Where the game keeps its files: the user data folder (preferences, analytics, device id)
// and the assets folder it reads content from.

#include <filesystem>
#include <optional>
#include <vector>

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

  // The folder chosen by FindAssets (or set directly by tests).
  static std::filesystem::path AssetsDir();
  static void SetAssetsDir(const std::filesystem::path& dir);

  struct AssetsLookup {
    std::optional<std::filesystem::path> found;
    std::vector<std::filesystem::path> tried;  // in the order they were tried, for the error
  };
  // Where the game's content is: the folder given on the command line (only that one, when
  // given), else $GOBBLE_ASSETS, else beside the executable ("assets", then
  // "../share/gobble-galaxy/assets" relative to its folder, as an installed game has it),
  // else "assets" under the working folder. The first that is a folder wins.
  static AssetsLookup FindAssets(const std::filesystem::path& given, const std::filesystem::path& executable);
  // The running program's own path, or empty when the system does not say.
  static std::filesystem::path Executable();
};

}  // namespace engine
