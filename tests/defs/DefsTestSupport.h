/*
 * Builds valid definition JSON in memory and writes texts to a temporary directory that lasts as
 * long as its TempDir. MinimalMetadata assembles its alien table from AlienRow; a test can edit
 * the result, dump it to text and pass that to TempDir::Write. Path then serves as the assets
 * root.
 */
#pragma once
// Small definition files for the definitions tests: one playable group, built as JSON so
// that each test changes only the member it is about.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "support/LogRecorder.h"

// Ids run through the groups in steps of 15: group 2, level 3 gets (2 - 1) * 15 + 3 = 18. They are
// unique only for levels 1 to 15; level 16 of group 1 has the same id as level 1 of group 2.
inline nlohmann::json AlienRow(int group, int level) {
  return {{"id", (group - 1) * 15 + level},
          {"groupId", group},
          {"resId", group * 100 + level},
          {"level", level},
          {"eatExp", 5 * level},
          {"targetExp", 20 * level},
          {"eatScore", 10 * level},
          {"speed", 0.95},
          {"effectScale", 0.5}};
}

// Group 1 complete (15 aliens), one mission, one spawn row per level, a two-row lottery.
inline nlohmann::json MinimalMetadata() {
  nlohmann::json aliens = nlohmann::json::array();
  for (int level = 1; level <= 15; ++level) aliens.push_back(AlienRow(1, level));
  nlohmann::json limits = nlohmann::json::array();
  for (int level = 1; level <= 15; ++level) {
    limits.push_back(
        {{"id", level}, {"levelId", level}, {"createArea", "1,2"}, {"weight_" + std::to_string(level), 10}});
  }
  return {{"aliens", aliens},
          {"createLimit", limits},
          {"alienGroup",
           {{{"id", 1},
             {"groupId", 1},
             {"score", 16000},
             {"scaleLvl_1", 5},
             {"scaleRatio_1", 0.9},
             {"scaleLvl_2", 10},
             {"scaleRatio_2", 0.8},
             {"scaleLvl_3", 15},
             {"scaleRatio_3", 0.7}}}},
          {"alienLottery",
           {{{"id", 1}, {"alienId", 3}, {"alienWeight", 50}}, {{"id", 2}, {"alienId", 4}, {"alienWeight", 30}}}}};
}

class TempDir {
 public:
  TempDir() {
    // mkdtemp overwrites the XXXXXX in this buffer with the chosen name, so the text must be
    // writable.
    std::string pattern = (std::filesystem::temp_directory_path() / "gobble-defs-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    _dir = pattern;
  }
  ~TempDir() {
    // With an error_code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(_dir, ec);
  }
  // A copy would remove the directory while the other object still uses it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  void Write(const std::string& resource, const std::string& text) const {
    const auto path = _dir / (resource + ".json");
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  std::string Path() const { return _dir.string(); }

 private:
  std::filesystem::path _dir;
};
