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

PathState& State() {
  static PathState state;
  return state;
}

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
    base = home.empty() ? fs::path(".local/share") : home / ".local" / "share";
  }
  return base / "gobble-galaxy";
}

fs::path Paths::DataDir() {
  fs::path dir = State().dataDir.empty() ? DefaultDataDir() : State().dataDir;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) Log::Error(fmt::format("[Paths] cannot create data folder {}: {}", dir.string(), ec.message()));
  return dir;
}

void Paths::SetDataDir(const fs::path& dir) { State().dataDir = dir; }

fs::path Paths::AssetsDir() {
  if (!State().assetsDir.empty()) return State().assetsDir;
  fs::path fromEnv = FromEnv("GOBBLE_ASSETS");
  return fromEnv.empty() ? fs::path("assets") : fromEnv;
}

void Paths::SetAssetsDir(const fs::path& dir) { State().assetsDir = dir; }

}  // namespace engine
