#pragma once
// The loaded definition tables and every content query of gameplay and the screens.
//
// Initialize() reads the definition file once at start-up; the tables never change after.
// Queries hand out copies or const records, so no caller can alter the tables.

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "defs/AlienDef.h"
#include "defs/AlienGroupDef.h"
#include "defs/AlienLotteryDef.h"
#include "defs/CreateLimitDef.h"
#include "defs/IntWeightGroupRandom.h"
#include "defs/PropDef.h"
#include "defs/RawDefMetadataLib.h"

class GameDefManager {
 public:
  static constexpr const char* kDefaultResourceLocation = "Config/metadata";
  static constexpr int kLevelsPerGroup = 15;

  GameDefManager();

  const std::string& resourceLocation() const { return _resourceLocation; }
  void SetResourceLocation(std::string location) { _resourceLocation = std::move(location); }
  // Null until a file was loaded.
  const RawDefMetadataLib* rawDefMetadataLib() const { return _rawDefMetadataLib.get(); }

  // Loads the text resource at resourceLocation and builds every table. A missing resource
  // logs an error and leaves the manager without tables (IsLoaded() false). A file that is
  // not JSON, or a row that cannot be read, raises DefinitionError naming file, section,
  // row and member.
  void Initialize();
  // The same from a text already in hand; `location` names the file in messages.
  void InitializeFromText(const std::string& text, const std::string& location);
  bool IsLoaded() const { return _rawDefMetadataLib != nullptr; }

  // The size for key (group - 1) * 15 + level; 1.0, with an error line, for an unknown key.
  float GetAlienSize(int level) const;
  // The alien of a group and level; for level 16 without a row, a fresh record whose
  // targetExp is the group's score (nullopt when the group is unknown).
  std::optional<AlienDef> GetAlien(int level, int groupId) const;
  const AlienGroupDef* GetAlineGroupDef(int groupId) const;
  const AlienGroupDef* GetAlineMissionDef(int missionId) const;
  const CreateLimitDef* GetCreateLimitDef(int level) const;
  float GetLevelScaleRatio(int level, int groupId) const;
  // 1 for a player level without a spawn row; 0 when its row has no weights.
  int GetRandomAlienLevel(int level) const;
  int GetRandomStartAlienLevel() const;
  int GetOnePosRandomAlienCount() const;
  int GetRandomPropId() const;
  // Negative indexes count back from the end of the six sizes, like positive ones forward.
  float GetBallSize(int index) const;
  // Null when nothing was loaded or the file has no "strings" section.
  const std::vector<RawDefStrings>* GetStringItems() const;

  // The prop definitions from the "props" rows. Start-up does not build them.
  void BuildPropDefs();
  const std::vector<PropDef>* GetPropDefs() const { return _propDefs ? &*_propDefs : nullptr; }

  const std::vector<AlienDef>& alienDefs() const { return _alienDefs; }
  const std::vector<AlienGroupDef>& alienGroupDefs() const { return _alienGroupDef; }
  const std::vector<CreateLimitDef>& createLimitDefs() const { return _createLimitDefs; }
  const std::vector<AlienLotteryDef>& alienLotteryDefs() const { return _alienLotteryDefs; }

  static constexpr float cubeSizeMulit = 1.5f;

 private:
  void BuildTables(const nlohmann::json& tree, const std::string& location);
  void FillFixedTables();
  void WriteDump() const;

  std::string _resourceLocation;
  std::shared_ptr<RawDefMetadataLib> _rawDefMetadataLib;

  std::vector<AlienDef> _alienDefs;
  std::vector<AlienGroupDef> _alienGroupDef;
  std::vector<CreateLimitDef> _createLimitDefs;
  std::vector<AlienLotteryDef> _alienLotteryDefs;
  std::optional<std::vector<PropDef>> _propDefs;

  IntWeightGroupRandom<int> _startAlienLevelRandomMap;
  IntWeightGroupRandom<int> _onePosCreateAlienCount;
  IntWeightGroupRandom<int> _propTypeRandomMap;
  std::map<int, float> _alienSizeMap;
  std::vector<float> _ballSizeFactorsAsc;
};
