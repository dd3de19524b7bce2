#pragma once
// Shared by the environment tests: a throw-away assets folder holding the configuration
// resources of one test, and a reset of Env's statics.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "env/Env.h"
#include "support/LogRecorder.h"

class TempAssets {
 public:
  TempAssets() : _previous(engine::Resources::AssetsDir()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "gobble-env-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    _dir = pattern;
    engine::Resources::SetAssetsDir(_dir.string());
  }
  ~TempAssets() {
    engine::Resources::SetAssetsDir(_previous);
    std::error_code ec;
    std::filesystem::remove_all(_dir, ec);
  }
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;

  // `resource` without extension, as the game addresses it: "Config/AppMulti".
  void Write(const std::string& resource, const std::string& text) const {
    const auto path = _dir / (resource + ".json");
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  std::string PathOf(const std::string& resource) const { return (_dir / (resource + ".json")).string(); }

 private:
  std::string _previous;
  std::filesystem::path _dir;
};

// Env keeps its settings in statics; every test starts from the start-up defaults. The
// dumps stay off stderr.
class EnvFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderrEnabled(false);
    ResetEnv();
  }
  void TearDown() override {
    ResetEnv();
    engine::Log::SetStderrEnabled(true);
  }

  static void ResetEnv() {
    Env::ResetSharedInstance();
    Env::activeProfiles({});
    Env::multiEnabled(true);
  }

  TempAssets assets;
};
