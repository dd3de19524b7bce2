#include "defs/CheckData.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "defs/DefinitionError.h"
#include "defs/GameDefManager.h"
#include "defs/GameOption.h"
#include "defs/JsonValueUtils.h"
#include "i18n/TextUtils.h"

namespace {

constexpr const char* kMetadata = "Config/metadata";
constexpr const char* kAppMulti = "Config/AppMulti";
constexpr int kMinSpawnPoints = 1;
constexpr int kMaxSpawnPoints = 32;

// The same file names the resource store tries.
std::optional<std::string> ReadResource(const std::string& assetsDir, const std::string& resource) {
  for (const char* extension : {".json", ".txt", ""}) {
    std::filesystem::path path = std::filesystem::path(assetsDir) / (resource + extension);
    std::ifstream in(path, std::ios::binary);
    if (!in) continue;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  return std::nullopt;
}

class Problems {
 public:
  void Add(std::string line) { _lines.push_back(std::move(line)); }
  void Row(const std::string& section, size_t index, const std::string& id, const std::string& member,
           const std::string& problem) {
    Add(std::string(kMetadata) + ": " + section + "[" + std::to_string(index) + "] (" + id + "): member \"" + member +
        "\": " + problem);
  }
  bool Empty() const { return _lines.empty(); }
  const std::vector<std::string>& Lines() const { return _lines; }

 private:
  std::vector<std::string> _lines;
};

std::string Id(int id) { return "id " + std::to_string(id); }

void CheckSections(const GameDefManager& defs, Problems& problems) {
  const auto& tree = *defs.rawDefMetadataLib()->SourceData;
  for (const char* section : {"aliens", "createLimit", "alienGroup", "alienLottery"}) {
    if (JsonValueUtils::FindMember(tree, section) == nullptr) {
      problems.Add(std::string(kMetadata) + ": " + section + ": section is missing");
    }
  }
}

void CheckAliens(const GameDefManager& defs, Problems& problems) {
  const auto& aliens = defs.alienDefs();
  std::set<std::pair<int, int>> present;
  for (size_t i = 0; i < aliens.size(); ++i) {
    const AlienDef& alien = aliens[i];
    if (alien.level < 1 || alien.level > GameDefManager::kLevelsPerGroup) {
      problems.Row("aliens", i, Id(alien.id), "level", std::to_string(alien.level) + " is outside 1 to 15");
    }
    if (!present.insert({alien.groupId, alien.level}).second) {
      problems.Row(
          "aliens", i, Id(alien.id), "level",
          "group " + std::to_string(alien.groupId) + " already has an alien of level " + std::to_string(alien.level));
    }
  }
  const auto& groups = defs.alienGroupDefs();
  for (size_t i = 0; i < groups.size(); ++i) {
    for (int level = 1; level <= GameDefManager::kLevelsPerGroup; ++level) {
      if (present.count({groups[i].groupId, level}) == 0) {
        problems.Row("alienGroup", i, Id(groups[i].id), "groupId",
                     "group " + std::to_string(groups[i].groupId) + " has no alien of level " + std::to_string(level));
      }
    }
  }
}

void CheckGroups(const GameDefManager& defs, Problems& problems) {
  const auto& groups = defs.alienGroupDefs();
  for (size_t i = 0; i < groups.size(); ++i) {
    const AlienGroupDef& g = groups[i];
    if (!(g.scaleLv1_1 < g.scaleLv1_2 && g.scaleLv1_2 < g.scaleLv1_3)) {
      problems.Row("alienGroup", i, Id(g.id), "scaleLvl_1",
                   "thresholds " + std::to_string(g.scaleLv1_1) + ", " + std::to_string(g.scaleLv1_2) + ", " +
                       std::to_string(g.scaleLv1_3) + " do not rise");
    }
    const std::pair<const char*, float> ratios[] = {
        {"scaleRatio_1", g.scaleRatio_1}, {"scaleRatio_2", g.scaleRatio_2}, {"scaleRatio_3", g.scaleRatio_3}};
    for (const auto& [member, ratio] : ratios) {
      if (!(ratio > 0 && ratio <= 1)) {
        problems.Row("alienGroup", i, Id(g.id), member, zub::FormatFloat(ratio) + " is outside (0, 1]");
      }
    }
  }
}

void CheckSpawns(const GameDefManager& defs, Problems& problems) {
  const auto& limits = defs.createLimitDefs();
  for (size_t i = 0; i < limits.size(); ++i) {
    const CreateLimitDef& limit = limits[i];
    const int min = limit.createArea[0];
    const int max = limit.createArea[1];
    if (min < kMinSpawnPoints || max > kMaxSpawnPoints || min > max) {
      problems.Row("createLimit", i, Id(limit.id), "createArea",
                   std::to_string(min) + "," + std::to_string(max) + " is not a range within 1 to 32 with min <= max");
    }
    if (limit.alienWeight.Empty()) {
      problems.Row("createLimit", i, Id(limit.id), "weight_1", "no weight_1 to weight_15 is 1 or more");
    }
  }
  const auto& lottery = defs.alienLotteryDefs();
  for (size_t i = 0; i < lottery.size(); ++i) {
    if (lottery[i].alienWeight <= 0) {
      problems.Row("alienLottery", i, Id(lottery[i].id), "alienWeight",
                   std::to_string(lottery[i].alienWeight) + " is not positive");
    }
  }
}

void CheckStrings(const GameDefManager& defs, Problems& problems) {
  const auto* strings = defs.GetStringItems();
  if (strings == nullptr) return;
  for (size_t i = 0; i < strings->size(); ++i) {
    const RawDefStrings& row = (*strings)[i];
    if (!TextUtils::HasText(row.code)) {
      problems.Row("strings", i, "no code", "code", "is empty");
      continue;
    }
    for (const auto& field : zub::Describe<RawDefStrings>()) {
      if (field.Name() == "code") continue;
      if (!TextUtils::HasText(field.Text(row))) problems.Row("strings", i, "code " + row.code, field.Name(), "no text");
    }
  }
}

void CheckOptions(const GameDefManager& defs, Problems& problems) {
  const auto& options = defs.rawDefMetadataLib()->options;
  if (!options) return;
  for (size_t i = 0; i < options->size(); ++i) {
    const int id = (*options)[i].id;
    if (zub::Describe<GameOption>().FindById(id) == nullptr) {
      problems.Row("options", i, Id(id), "id", "no game option has this id");
    }
  }
}

void CheckMetadata(const std::string& assetsDir, Problems& problems) {
  std::optional<std::string> text = ReadResource(assetsDir, kMetadata);
  if (!text) {
    problems.Add(std::string(kMetadata) + ": file not found in " + assetsDir);
    return;
  }
  GameDefManager defs;
  try {
    defs.InitializeFromText(*text, kMetadata);
  } catch (const DefinitionError& e) {
    problems.Add(e.what());
    return;
  }
  CheckSections(defs, problems);
  CheckAliens(defs, problems);
  CheckGroups(defs, problems);
  CheckSpawns(defs, problems);
  CheckStrings(defs, problems);
  CheckOptions(defs, problems);
}

void CheckAppMulti(const std::string& assetsDir, Problems& problems) {
  std::optional<std::string> text = ReadResource(assetsDir, kAppMulti);
  const std::string file = kAppMulti;
  if (!text) {
    problems.Add(file + ": file not found in " + assetsDir);
    return;
  }
  nlohmann::json tree;
  try {
    tree = nlohmann::json::parse(*text);
  } catch (const nlohmann::json::parse_error& e) {
    problems.Add(file + ": not valid JSON: " + e.what());
    return;
  }
  if (!tree.is_object()) {
    problems.Add(file + ": the top level is " + std::string(tree.type_name()) + ", not an object");
    return;
  }
  for (auto it = tree.begin(); it != tree.end(); ++it) {
    if (!it->is_object()) {
      problems.Add(file + ": " + it.key() + ": profile is " + std::string(it->type_name()) + ", not an object");
    }
  }
}

}  // namespace

int CheckData::Run(const std::string& assetsDir, std::ostream& out) {
  Problems problems;
  CheckMetadata(assetsDir, problems);
  CheckAppMulti(assetsDir, problems);
  if (problems.Empty()) {
    out << "ok\n";
    return 0;
  }
  for (const auto& line : problems.Lines()) out << line << "\n";
  return 1;
}
