/*
 * Loads the definition text into tables and answers the game's lookups and weighted draws from
 * them. Initialize fetches the resource and hands it to InitializeFromText, which parses it once
 * and reads that tree in two ways: raw lists filled by reflection, and tables built through each
 * type's FromRow. BuildPropDefs later turns the raw props into full records. The fixed tables come
 * from the constructor and do not depend on a load.
 */
#include "defs/GameDefManager.h"

#include <fmt/format.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "defs/DefRow.h"
#include "defs/DefinitionError.h"
#include "defs/JsonValueUtils.h"
#include "engine/log/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/JsonReader.h"
#include "engine/resources/Resources.h"
#include "util/CollectionUtils.h"

namespace {

// Sizes by key (group - 1) * 15 + level, as tuned with the art; some are deliberately not
// monotonic within a group.
constexpr float kAlienSizes[45] = {
    0.2f,  0.23f,  0.23f, 0.26f, 0.3f,   0.4f,   0.4f,  0.45f,  0.45f,  0.5f,  0.5f,  0.6f,  0.6f,  0.7f,  0.75f,
    0.27f, 0.325f, 0.25f, 0.3f,  0.356f, 0.415f, 0.4f,  0.435f, 0.51f,  0.51f, 0.6f,  0.66f, 0.6f,  0.75f, 1.0f,
    0.2f,  0.2f,   0.28f, 0.37f, 0.386f, 0.415f, 0.48f, 0.63f,  0.575f, 0.68f, 0.58f, 0.81f, 0.81f, 0.87f, 1.12f};

// An absent section gives nullptr, which the callers take as nothing to read. One that is present
// but no array, null included, raises.
const nlohmann::json* Section(const nlohmann::json& tree, const std::string& name, const std::string& location) {
  const nlohmann::json* section = JsonValueUtils::FindMember(tree, name);
  if (section == nullptr) return nullptr;
  if (!section->is_array()) {
    throw DefinitionError(location + ": " + name + ": section is " + std::string(section->type_name()) +
                          ", not an array");
  }
  return section;
}

// A missing section leaves the list as nullopt, while an empty array gives an empty list, so
// readers can tell the two apart.
template <class T>
void ReadList(const std::shared_ptr<const nlohmann::json>& tree, const std::string& name,
              std::optional<std::vector<T>>& list, const std::string& location, bool attachRows) {
  const nlohmann::json* section = Section(*tree, name, location);
  if (section == nullptr) return;
  list.emplace();
  list->reserve(section->size());
  for (size_t i = 0; i < section->size(); ++i) {
    const nlohmann::json& json = (*section)[i];
    // Rejects a row that is no object before any member is read, and supplies the location for the
    // message below.
    DefRow row(location, name, i, json);
    T record;
    try {
      if constexpr (zub::Described<T>) {
        JsonValueUtils::ReadRecord(json, record);
      }
    } catch (const std::exception& e) {
      throw DefinitionError(row.Where() + ": " + engine::Log::Escape(e.what()));
    }
    // The aliasing pointer keeps the whole tree alive without copying the row.
    if (attachRows) record.SourceData = std::shared_ptr<const nlohmann::json>(tree, &json);
    list->push_back(std::move(record));
  }
}

// Passes the row along with the record, so add can still blame a member when storing the record
// fails.
template <class T, class Add>
void BuildTable(const nlohmann::json& tree, const std::string& name, const std::string& location, Add add) {
  const nlohmann::json* section = Section(tree, name, location);
  if (section == nullptr) return;
  for (size_t i = 0; i < section->size(); ++i) {
    DefRow row(location, name, i, (*section)[i]);
    add(T::FromRow(row), row);
  }
}

}  // namespace

GameDefManager::GameDefManager() : _resourceLocation(kDefaultResourceLocation) { FillFixedTables(); }

void GameDefManager::Initialize() {
  std::optional<std::string> text = engine::Resources::LoadText(_resourceLocation);
  if (!text) {
    // A missing resource is only logged and the present tables stay, whereas unusable content
    // raises from InitializeFromText.
    engine::Log::Error("[GameDefManager] definition resource not found: " + _resourceLocation + " (tried " +
                       engine::Resources::LastTextPath() + ")");
    WriteDump();
    return;
  }
  InitializeFromText(*text, _resourceLocation);
}

void GameDefManager::InitializeFromText(const std::string& text, const std::string& location) {
  JsonValueUtils::RegisterCustomImporter();
  std::shared_ptr<const nlohmann::json> tree;
  try {
    // Shared ownership lets rows attached to records hold on to the tree after this function
    // returns.
    tree = std::make_shared<const nlohmann::json>(engine::JsonReader::Parse(text));
  } catch (const engine::JsonReadError& e) {
    throw DefinitionError(location + ": not valid JSON: " + e.what());
  }
  if (!tree->is_object()) {
    throw DefinitionError(location + ": the top level is " + std::string(tree->type_name()) + ", not an object");
  }

  auto lib = std::make_shared<RawDefMetadataLib>();
  lib->SourceData = tree;
  // The last argument says whether each record keeps its JSON row. The props need it, since
  // BuildPropDefs copies from that row later.
  ReadList(tree, "options", lib->options, location, true);
  ReadList(tree, "props", lib->props, location, true);
  ReadList(tree, "npcs", lib->npcs, location, true);
  ReadList(tree, "missions", lib->missions, location, false);
  ReadList(tree, "balls", lib->balls, location, false);
  ReadList(tree, "ballSizes", lib->ballSizes, location, false);
  ReadList(tree, "playerLevels", lib->playerLevels, location, true);
  ReadList(tree, "strings", lib->strings, location, false);

  // Built aside and swapped in only when the whole file has been read, so a failed load
  // leaves no half-filled tables behind.
  GameDefManager built;
  built.BuildTables(*tree, location);
  // Takes over only what BuildTables filled. The fixed tables are the same in each instance, so
  // those of the temporary are dropped with it.
  _alienDefs = std::move(built._alienDefs);
  _createLimitDefs = std::move(built._createLimitDefs);
  _alienGroupDef = std::move(built._alienGroupDef);
  _alienLotteryDefs = std::move(built._alienLotteryDefs);
  _startAlienLevelRandomMap = std::move(built._startAlienLevelRandomMap);
  _rawDefMetadataLib = std::move(lib);
  WriteDump();
}

// Appends to the tables without clearing them, so it has to run on a fresh instance; a second run
// would double each row.
void GameDefManager::BuildTables(const nlohmann::json& tree, const std::string& location) {
  BuildTable<AlienDef>(tree, "aliens", location,
                       [this](AlienDef def, const DefRow&) { _alienDefs.push_back(std::move(def)); });
  BuildTable<CreateLimitDef>(tree, "createLimit", location,
                             [this](CreateLimitDef def, const DefRow&) { _createLimitDefs.push_back(std::move(def)); });
  BuildTable<AlienGroupDef>(tree, "alienGroup", location,
                            [this](AlienGroupDef def, const DefRow&) { _alienGroupDef.push_back(std::move(def)); });
  BuildTable<AlienLotteryDef>(tree, "alienLottery", location, [this](AlienLotteryDef def, const DefRow& row) {
    try {
      // Done before def is moved into the list below. An overflow is reported against the row that
      // pushed the total over the limit.
      _startAlienLevelRandomMap.AddItem(def.alienWeight, def.alienId);
    } catch (const std::overflow_error&) {
      row.Fail("alienWeight",
               "brings the lottery's total weight beyond " + std::to_string(std::numeric_limits<int>::max()));
    }
    _alienLotteryDefs.push_back(std::move(def));
  });
}

void GameDefManager::FillFixedTables() {
  // The first argument is the weight: a single alien holds 300 of a total of 304, so two, three or
  // four at one position are rare.
  _onePosCreateAlienCount.AddItem(300, 1);
  _onePosCreateAlienCount.AddItem(2, 2);
  _onePosCreateAlienCount.AddItem(1, 3);
  _onePosCreateAlienCount.AddItem(1, 4);
  for (int propType = 0; propType < 4; ++propType) _propTypeRandomMap.AddItem(10, propType);
  // Keys start at 1 and the array at 0. Group 2, level 3 has key 18 and reads element 17, which is
  // 0.25.
  for (int key = 1; key <= 45; ++key) _alienSizeMap[key] = kAlienSizes[key - 1];
  _ballSizeFactorsAsc = {0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
}

void GameDefManager::WriteDump() const {
  // Returns before the text is built, so other builds do not pay for formatting the props.
  if (!engine::Device::IsDevelopmentBuild()) return;
  engine::Log::Lines(engine::LogLevel::Info,
                     "[Metadata] Dump \n#################  PropDef ################# \n" +
                         engine::Log::Escape(zub::CollectionUtils::ToString(GetPropDefs(), ",")) + "\n\n");
}

void GameDefManager::BuildPropDefs() {
  const auto* rows = _rawDefMetadataLib ? &_rawDefMetadataLib->props : nullptr;
  // With nothing loaded, or no props section, the present prop records stay as they are.
  if (rows == nullptr || !*rows) return;
  std::vector<PropDef> defs;
  for (const auto& row : **rows) {
    PropDef def;
    if (row.SourceData) JsonValueUtils::CopyProperties(*row.SourceData, def, true);
    // Attached before Initialize, which can read source members only once the row is there.
    def.SetSourceJsonData(row.SourceData);
    def.Initialize();
    defs.push_back(std::move(def));
  }
  // Replaced in one step at the end, so an exception while converting a row keeps the former
  // records.
  _propDefs = std::move(defs);
}

// Takes the combined key across groups, not a level within one group. Keys outside 1 to 45 are
// logged and give 1.0.
float GameDefManager::GetAlienSize(int level) const {
  auto it = _alienSizeMap.find(level);
  if (it == _alienSizeMap.end()) {
    engine::Log::Error(fmt::format("[GameDefManager] GetAlienSize : can not find size by level:{}", level));
    return 1.0f;
  }
  return it->second;
}

std::optional<AlienDef> GameDefManager::GetAlien(int level, int groupId) const {
  for (const auto& def : _alienDefs) {
    if (def.level == level && def.groupId == groupId) return def;
  }
  if (level == kLevelsPerGroup + 1) {
    const AlienGroupDef* group = GetAlineGroupDef(groupId);
    if (group == nullptr) return std::nullopt;
    AlienDef virtualTop;
    virtualTop.level = level;
    virtualTop.targetExp = group->score;
    return virtualTop;
  }
  return std::nullopt;
}

// Gives the first match as a pointer into the table, so it must not be kept across another load.
const AlienGroupDef* GameDefManager::GetAlineGroupDef(int groupId) const {
  for (const auto& def : _alienGroupDef) {
    if (def.groupId == groupId) return &def;
  }
  return nullptr;
}

// Searches the same table as GetAlineGroupDef, but by the row's own id instead of its groupId.
const AlienGroupDef* GameDefManager::GetAlineMissionDef(int missionId) const {
  for (const auto& def : _alienGroupDef) {
    if (def.id == missionId) return &def;
  }
  return nullptr;
}

const CreateLimitDef* GameDefManager::GetCreateLimitDef(int level) const {
  for (const auto& def : _createLimitDefs) {
    if (def.levelId == level) return &def;
  }
  return nullptr;
}

float GameDefManager::GetLevelScaleRatio(int level, int groupId) const {
  const AlienGroupDef* group = GetAlineGroupDef(groupId);
  if (group == nullptr) return 1.0f;
  // Tested from the highest threshold down, so rows out of order still give the ratio of
  // the highest threshold the level reaches.
  if (level >= group->scaleLv1_3) return group->scaleRatio_3;
  if (level >= group->scaleLv1_2) return group->scaleRatio_2;
  if (level >= group->scaleLv1_1) return group->scaleRatio_1;
  return 1.0f;
}

int GameDefManager::GetRandomAlienLevel(int level) const {
  const CreateLimitDef* limit = GetCreateLimitDef(level);
  // A level without a spawn limit row falls back to alien level 1.
  return limit == nullptr ? 1 : limit->alienWeight.Next();
}

int GameDefManager::GetRandomStartAlienLevel() const { return _startAlienLevelRandomMap.Next(); }

int GameDefManager::GetOnePosRandomAlienCount() const { return _onePosCreateAlienCount.Next(); }

int GameDefManager::GetRandomPropId() const { return _propTypeRandomMap.Next(); }

float GameDefManager::GetBallSize(int index) const {
  const int count = static_cast<int>(_ballSizeFactorsAsc.size());
  // Wraps an index of either sign into the six factors. Index 7 gives 1, and so 0.6; index -1
  // gives -1 + 6 = 5, and so 1.0. Adding count is needed because % keeps the sign of a negative
  // index.
  return _ballSizeFactorsAsc[static_cast<size_t>(((index % count) + count) % count)] * cubeSizeMulit;
}

const std::vector<RawDefStrings>* GameDefManager::GetStringItems() const {
  // Null means nothing is loaded or the file has no strings section; an empty section gives an
  // empty list instead.
  if (!_rawDefMetadataLib || !_rawDefMetadataLib->strings) return nullptr;
  return &*_rawDefMetadataLib->strings;
}
