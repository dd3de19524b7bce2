/*
 * Resolves the data and assets folders from explicit choices, environment variables and fixed
 * fallbacks. The setters fill one process-wide state that the getters read on each call, where an
 * empty path means nothing was chosen. FindAssets only reports a folder; AssetsDir returns it once
 * the caller passes it to SetAssetsDir. The state has no lock, so set the folders before other
 * threads ask for them.
 */
#include "engine/platform/Paths.h"

#include <fmt/format.h>

#include <cstdlib>
#include <system_error>

#include "engine/log/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

struct PathState {
  fs::path dataDir;
  fs::path assetsDir;
};

PathState& Folders() {
  static PathState state;
  return state;
}

// A variable set to nothing counts as unset, so callers need only test for an empty path.
fs::path FromEnv(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? fs::path(value) : fs::path();
}

}  // namespace

fs::path Paths::DefaultDataDir() {
  // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
  fs::path base = FromEnv("XDG_DATA_HOME");
  if (base.empty() || base.is_relative()) {
    fs::path home = FromEnv("HOME");
    // Without HOME the folder is relative and so depends on the working folder.
    base = home.empty() ? fs::path(".local/share") : home / ".local" / "share";
  }
  return base / "gobble-galaxy";
}

fs::path Paths::DataDir() {
  fs::path dir = Folders().dataDir.empty() ? DefaultDataDir() : Folders().dataDir;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) Log::Error(fmt::format("[Paths] cannot create data folder {}: {}", dir.string(), ec.message()));
  return dir;
}

void Paths::SetDataDir(const fs::path& dir) { Folders().dataDir = dir; }

fs::path Paths::AssetsDir() { return Folders().assetsDir.empty() ? fs::path("assets") : Folders().assetsDir; }

Paths::AssetsLookup Paths::FindAssets(const fs::path& given, const fs::path& executable) {
  AssetsLookup lookup;
  std::vector<fs::path> candidates;
  if (!given.empty()) {
    candidates.push_back(given);
  } else {
    if (fs::path fromEnv = FromEnv("GOBBLE_ASSETS"); !fromEnv.empty()) candidates.push_back(fromEnv);
    if (!executable.empty()) {
      const fs::path beside = executable.parent_path();
      candidates.push_back(beside / "assets");
      // An executable at /usr/bin/game gives /usr/share/gobble-galaxy/assets; the ".." is resolved
      // as text, without following symlinks.
      candidates.push_back((beside / ".." / "share" / "gobble-galaxy" / "assets").lexically_normal());
    }
    candidates.push_back("assets");
  }
  for (const fs::path& candidate : candidates) {
    std::error_code ec;
    lookup.tried.push_back(fs::absolute(candidate, ec));
    // With an error code a missing or unreadable candidate counts as no folder instead of
    // throwing, and the search goes on.
    if (fs::is_directory(candidate, ec)) {
      lookup.found = candidate;
      break;
    }
  }
  return lookup;
}

fs::path Paths::Executable() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self;
}

void Paths::SetAssetsDir(const fs::path& dir) { Folders().assetsDir = dir; }

}  // namespace engine
