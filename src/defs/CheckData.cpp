/*
 * Checks a content folder and prints one line per problem, or "ok" when there is none.
 * CheckMetadata loads the definitions through GameDefManager, and only a successful load is passed
 * to the checks of sections, aliens, groups, spawns, strings and options, and later to the readme
 * check. The application settings are checked in either case. The checks share one Problems list
 * and go on after a finding, so a single run can report many faults.
 */
#include "defs/CheckData.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "defs/ContentReadme.h"
#include "defs/DefinitionError.h"
#include "defs/GameDefManager.h"
#include "defs/GameOption.h"
#include "defs/JsonValueUtils.h"
#include "defs/NullValueError.h"
#include "engine/log/Log.h"
#include "engine/platform/JsonReader.h"
#include "env/EnvironmentLoadError.h"
#include "env/PropertyResourceParser.h"
#include "i18n/StaticMessageSource.h"
#include "i18n/TextUtils.h"

namespace {

// The first two names have no extension because ReadResource tries several; the readme is opened
// directly and carries its own.
constexpr const char* kMetadata = "Config/metadata";
constexpr const char* kAppMulti = "Config/AppMulti";
constexpr const char* kReadme = "Config/README.md";
// The message in CheckSpawns spells these two limits out as "1 to 32", so a change here needs one
// there.
constexpr int kMinSpawnPoints = 1;
constexpr int kMaxSpawnPoints = 32;
// Scores and experience add up in 32-bit integers, doubled by the double-experience prop;
// far beyond any playable number and far below the end of the range.
constexpr int kMaxAmount = 100'000'000;

// The same file names the resource store tries; a file past the JSON reader's size limit
// is not read into memory at all.
std::optional<std::string> ReadResource(const std::string& assetsDir, const std::string& resource,
                                        std::string& tooBig) {
  // The extensions are tried in this order, and a file found under an earlier one hides the later
  // ones.
  for (const char* extension : {".json", ".txt", ""}) {
    std::filesystem::path path = std::filesystem::path(assetsDir) / (resource + extension);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) continue;
    const auto size = std::filesystem::file_size(path, ec);
    // The size is checked before the file is opened. A message in tooBig tells the caller that the
    // file exists but was refused; no text and no message means that nothing readable was found.
    if (!ec) tooBig = engine::JsonReader::CheckSize(size);
    if (!tooBig.empty()) return std::nullopt;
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
  // Texts from the files (codes, keys, templates) are escaped: every problem stays one line.
  void Add(const std::string& line) { _lines.push_back(engine::Log::Escape(line)); }
  // Names the place of a fault in one fixed form, with the row index counted from 0, for example:
  // Config/metadata: aliens[3] (id 7): member "level": 16 is outside 1 to 15.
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
  // The parsed tree can tell a missing section from an empty one. Strings and options are not
  // required here, and their own checks return without a line when the section was not loaded.
  const auto& tree = *defs.rawDefMetadataLib()->SourceData;
  for (const char* section : {"aliens", "createLimit", "alienGroup", "alienLottery"}) {
    const nlohmann::json* rows = JsonValueUtils::FindMember(tree, section);
    if (rows == nullptr) {
      problems.Add(std::string(kMetadata) + ": " + section + ": section is missing");
    } else if (rows->empty()) {
      // The game would have no spawns, no missions or no lottery draw.
      problems.Add(std::string(kMetadata) + ": " + section + ": section has no rows");
    }
  }
}

void CheckAmount(Problems& problems, const std::string& section, size_t index, int id, const char* member, int value,
                 int min) {
  // Both ends are allowed. Twice the upper limit is 200,000,000, about a tenth of the largest
  // 32-bit integer. The lower end differs by caller: an alien may give 0 experience, but a mission
  // goal must be at least 1.
  if (value < min || value > kMaxAmount) {
    problems.Row(section, index, Id(id), member,
                 fmt::format("{} is outside {} to {}, where the sums of play stay within 32-bit integers", value, min,
                             kMaxAmount));
  }
}

void CheckAliens(const GameDefManager& defs, Problems& problems) {
  const auto& aliens = defs.alienDefs();
  // Holds the (group, level) pairs seen so far. The first loop must finish before the second asks
  // for gaps, because the rows of a group may stand in any order.
  std::set<std::pair<int, int>> present;
  for (size_t i = 0; i < aliens.size(); ++i) {
    const AlienDef& alien = aliens[i];
    if (alien.level < 1 || alien.level > GameDefManager::kLevelsPerGroup) {
      problems.Row("aliens", i, Id(alien.id), "level", std::to_string(alien.level) + " is outside 1 to 15");
    }
    // insert reports false for a pair already there, so the second alien of group 2 and level 5 is
    // reported and the first is not. A level outside the range is inserted too, which does not
    // disturb the gap search, as that asks only for levels within it.
    if (!present.insert({alien.groupId, alien.level}).second) {
      problems.Row(
          "aliens", i, Id(alien.id), "level",
          "group " + std::to_string(alien.groupId) + " already has an alien of level " + std::to_string(alien.level));
    }
    CheckAmount(problems, "aliens", i, alien.id, "eatExp", alien.eatExp, 0);
    CheckAmount(problems, "aliens", i, alien.id, "targetExp", alien.targetExp, 0);
    CheckAmount(problems, "aliens", i, alien.id, "eatScore", alien.eatScore, 0);
  }
  const auto& groups = defs.alienGroupDefs();
  for (size_t i = 0; i < groups.size(); ++i) {
    // The search starts from the mission rows: a group without aliens gives one line for each
    // level, and a group that no mission uses is not searched for gaps.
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
    CheckAmount(problems, "alienGroup", i, g.id, "score", g.score, 1);
    // The comparison is strict, so 3, 5, 5 is reported as well as 5, 3, 8. The three values are
    // judged together and reported once, under the first threshold's column name.
    if (!(g.scaleLv1_1 < g.scaleLv1_2 && g.scaleLv1_2 < g.scaleLv1_3)) {
      problems.Row("alienGroup", i, Id(g.id), "scaleLvl_1",
                   "thresholds " + std::to_string(g.scaleLv1_1) + ", " + std::to_string(g.scaleLv1_2) + ", " +
                       std::to_string(g.scaleLv1_3) + " do not rise");
    }
    const std::pair<const char*, float> ratios[] = {
        {"scaleRatio_1", g.scaleRatio_1}, {"scaleRatio_2", g.scaleRatio_2}, {"scaleRatio_3", g.scaleRatio_3}};
    for (const auto& [member, ratio] : ratios) {
      // Written as a negated range so that NaN is reported too: its comparisons are false, and a
      // test for "ratio <= 0 or ratio > 1" would let it pass.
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
    // The third condition catches a reversed pair such as 5,3, whose values both lie within the
    // limits.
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
    // Each row is judged by itself, so a weight of 0 is reported even when other rows can be
    // drawn.
    if (lottery[i].alienWeight <= 0) {
      problems.Row("alienLottery", i, Id(lottery[i].id), "alienWeight",
                   std::to_string(lottery[i].alienWeight) + " is not positive");
    }
  }
}

// The placeholder indices a template uses; "{{" is a brace, not a placeholder.
std::set<int> PlaceholderIndices(const std::string& pattern) {
  // For example, "{0} of {1}" gives 0 and 1, while "{{0}}" gives none, because the doubled brace
  // is skipped as a pair. A set is enough, since repeating a placeholder or changing the word
  // order is no difference between languages.
  std::set<int> indices;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '{') continue;
    if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
      ++i;
      continue;
    }
    int index = 0;
    size_t k = i + 1;
    // The limit on index stops long digit runs before they overflow: "{12345}" is read as 1234.
    for (; k < pattern.size() && pattern[k] >= '0' && pattern[k] <= '9' && index < 1000; ++k) {
      index = index * 10 + (pattern[k] - '0');
    }
    // At least one digit must follow the brace; "{name}" or a brace at the end of the text adds
    // nothing.
    if (k > i + 1) indices.insert(index);
  }
  return indices;
}

std::string IndexList(const std::set<int>& indices) {
  std::string out;
  // The indices 0 and 2 become "{0}, {2}".
  for (int index : indices) out += (out.empty() ? "{" : ", {") + std::to_string(index) + "}";
  return out.empty() ? "no placeholder" : out;
}

// The English text is the one the screens are written against: every language shows the
// same numbers, and every template formats with that many arguments.
void CheckTemplates(const RawDefStrings& row, size_t index, Problems& problems) {
  const std::set<int> reference = PlaceholderIndices(row.enValue);
  // Arguments are found by position, so the highest index decides the count: a text with {0} and
  // {2} needs three arguments, not two.
  const size_t argumentCount = reference.empty() ? 0 : static_cast<size_t>(*reference.rbegin()) + 1;
  const StaticMessageSource::MessageArgs args(argumentCount, zub::Value("0"));
  // The loop includes enValue itself, which can fail only to format, as its placeholders equal the
  // reference.
  for (const auto& field : zub::Describe<RawDefStrings>()) {
    if (field.Name() == "code") continue;
    const std::string text = field.Text(row);
    // CheckStrings has already reported a field without text, so it is passed over here.
    if (!TextUtils::HasText(text)) continue;
    try {
      StaticMessageSource::Format(text, args);
    } catch (const std::exception& e) {
      problems.Row("strings", index, "code " + row.code, field.Name(),
                   fmt::format("does not format with {} argument{}: {}", argumentCount, argumentCount == 1 ? "" : "s",
                               e.what()));
      // A text that does not format gets this one line and no second one about its placeholders.
      continue;
    }
    const std::set<int> used = PlaceholderIndices(text);
    if (used != reference) {
      problems.Row("strings", index, "code " + row.code, field.Name(),
                   "shows " + IndexList(used) + " where enValue shows " + IndexList(reference));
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
      // The other problems name the row by its code, so a row without one is reported once and not
      // looked at further.
      continue;
    }
    for (const auto& field : zub::Describe<RawDefStrings>()) {
      if (field.Name() == "code") continue;
      if (!TextUtils::HasText(field.Text(row))) problems.Row("strings", i, "code " + row.code, field.Name(), "no text");
    }
    CheckTemplates(row, i, problems);
  }
}

// What each tunable must be for the game to run as designed: intervals and durations above
// 0 (0 spawns every frame), ad markers among the ad kinds, at least one hit point.
enum class OptionRule { AboveZero, AtLeastOne, NotNegative, AdKind, Flag };

// Keyed by option id. An option without an entry is still checked for a value that converts, but
// its range is not; a new option with limits needs a line here.
const std::map<int, OptionRule>& OptionRules() {
  static const std::map<int, OptionRule> rules = {
      {2001, OptionRule::AtLeastOne}, {3002, OptionRule::AboveZero}, {3003, OptionRule::AboveZero},
      {3004, OptionRule::AboveZero},  {3006, OptionRule::AboveZero}, {3007, OptionRule::NotNegative},
      {3008, OptionRule::AboveZero},  {3009, OptionRule::Flag},      {3010, OptionRule::NotNegative},
      {5001, OptionRule::AdKind},     {5002, OptionRule::AdKind},    {5003, OptionRule::AdKind},
      {5004, OptionRule::AdKind},     {5006, OptionRule::AboveZero}, {5007, OptionRule::AboveZero},
      {5008, OptionRule::AboveZero},  {5009, OptionRule::AboveZero},
  };
  return rules;
}

std::optional<std::string> BreaksRule(OptionRule rule, double value) {
  switch (rule) {
    // The comparisons in this switch are negated so that NaN breaks the rule instead of passing
    // it.
    case OptionRule::AboveZero:
      if (!(value > 0)) return "must be above 0";
      break;
    case OptionRule::AtLeastOne:
      if (!(value >= 1)) return "must be 1 or more";
      break;
    case OptionRule::NotNegative:
      if (!(value >= 0)) return "must not be negative";
      break;
    case OptionRule::AdKind:
      // The value is compared exactly, so 1.5 is refused although it lies between two allowed
      // kinds.
      if (value != 0 && value != 1 && value != 2) return "must be 0 (no ad), 1 (interstitial) or 2 (rewarded)";
      break;
    case OptionRule::Flag:
      if (value != 0 && value != 1) return "must be 0 or 1";
      break;
  }
  return std::nullopt;
}

// Takes each row through four steps: known id, plain value, conversion to the field's type, and
// range. The first step that fails ends the row, so a row gives at most one line and later steps
// can rely on earlier ones.
void CheckOptions(const GameDefManager& defs, Problems& problems) {
  const auto& options = defs.rawDefMetadataLib()->options;
  if (!options) return;
  for (size_t i = 0; i < options->size(); ++i) {
    const RawDefOption& row = (*options)[i];
    const auto* field = zub::Describe<GameOption>().FindById(row.id);
    if (field == nullptr) {
      problems.Row("options", i, Id(row.id), "id", "no game option has this id");
      continue;
    }
    const char* wanted = field->Type() == zub::TypeId::Float ? "a number" : "a whole number";
    // These kinds are refused before the conversion, which works on the value's text, so the
    // message can name the kind instead of quoting that text.
    if (row.value.IsMap() || row.value.IsArray() || row.value.IsNull() || row.value.Kind() == zub::ValueKind::Bool) {
      const char* kind = row.value.IsMap()     ? "an object"
                         : row.value.IsArray() ? "an array"
                         : row.value.IsNull()  ? "missing or null"
                                               : "a boolean";
      problems.Row("options", i, Id(row.id), "value", fmt::format("is {}, not {} ({})", kind, wanted, field->Name()));
      continue;
    }
    // The game converts the value's text the same way, and reads 0 for what does not convert.
    const zub::Value converted = ConvertUtils::ConvertTo(zub::Value(row.value.ToString()), field->Type());
    if (converted.IsNull()) {
      problems.Row(
          "options", i, Id(row.id), "value",
          fmt::format("\"{}\" is not {} ({}), the game would read 0", row.value.ToString(), wanted, field->Name()));
      continue;
    }
    auto rule = OptionRules().find(row.id);
    if (rule == OptionRules().end()) continue;
    // The rule is applied to the converted value, the number the game would work with, not to the
    // text in the file.
    const double number = ConvertUtils::ConvertToOrDefault<double>(converted);
    if (auto problem = BreaksRule(rule->second, number)) {
      problems.Row("options", i, Id(row.id), "value",
                   fmt::format("{} {} ({})", converted.ToString(), *problem, field->Name()));
    }
  }
}

// Returns the loaded definitions even when the checks found problems in them; an empty result
// means that they could not be read or loaded.
std::optional<GameDefManager> CheckMetadata(const std::string& assetsDir, Problems& problems) {
  std::string tooBig;
  std::optional<std::string> text = ReadResource(assetsDir, kMetadata, tooBig);
  // Must come before the test for missing text: a refused file leaves the text empty too and would
  // be reported as not found.
  if (!tooBig.empty()) {
    problems.Add(std::string(kMetadata) + ": " + tooBig);
    return std::nullopt;
  }
  if (!text) {
    problems.Add(std::string(kMetadata) + ": file not found in " + assetsDir);
    return std::nullopt;
  }
  GameDefManager defs;
  try {
    defs.InitializeFromText(*text, kMetadata);
  } catch (const DefinitionError& e) {
    problems.Add(e.what());
    return std::nullopt;
  } catch (const NullValueError& e) {
    problems.Add(std::string(kMetadata) + ": " + e.what());
    return std::nullopt;
  } catch (const std::exception& e) {
    // A loader fault of ours; still one line, and the check goes on with the other files.
    problems.Add(std::string(kMetadata) + ": cannot be loaded: " + e.what());
    return std::nullopt;
  }
  // The checks from here on read the definitions and the raw library without testing whether they
  // are loaded, so they may run only after a load that did not throw.
  CheckSections(defs, problems);
  CheckAliens(defs, problems);
  CheckGroups(defs, problems);
  CheckSpawns(defs, problems);
  CheckStrings(defs, problems);
  CheckOptions(defs, problems);
  return defs;
}

void CheckAppMulti(const std::string& assetsDir, const std::vector<CheckData::PropertyRule>& rules,
                   Problems& problems) {
  std::string tooBig;
  std::optional<std::string> text = ReadResource(assetsDir, kAppMulti, tooBig);
  const std::string file = kAppMulti;
  if (!tooBig.empty()) {
    problems.Add(file + ": " + tooBig);
    return;
  }
  if (!text) {
    problems.Add(file + ": file not found in " + assetsDir);
    return;
  }
  // The game's own reader, so the check and the game agree on every fault and its message.
  PropertyResourceParser::ProfileMaps profiles;
  try {
    profiles = PropertyResourceParser::ParseCombined(*text, file);
  } catch (const EnvironmentLoadError& e) {
    problems.Add(e.what());
    return;
  }
  for (const auto& [profile, properties] : profiles) {
    for (const auto& [key, value] : properties) {
      // Only keys that have a rule are judged. Several rules may name the same key and each is
      // asked, once per profile that sets it; a ruled key that no profile sets gives no line.
      for (const auto& rule : rules) {
        if (rule.key != key) continue;
        if (auto problem = rule.problem(value)) {
          problems.Add(fmt::format("{}: profile \"{}\" key \"{}\": {}", file, profile, key, *problem));
        }
      }
    }
  }
}

void CheckReadme(const std::string& assetsDir, const GameDefManager& defs, Problems& problems) {
  std::ifstream in(std::filesystem::path(assetsDir) / kReadme, std::ios::binary);
  if (!in) return;  // content folders of tests and mods may have none
  std::ostringstream text;
  text << in.rdbuf();
  // The definitions are the reference here, so a finding is reported against the readme's path.
  for (auto& line : ContentReadme::Check(text.str(), defs)) problems.Add(std::string(kReadme) + ": " + line);
}

}  // namespace

int CheckData::Run(const std::string& assetsDir, std::ostream& out, const std::vector<PropertyRule>& propertyRules) {
  Problems problems;
  std::optional<GameDefManager> defs = CheckMetadata(assetsDir, problems);
  CheckAppMulti(assetsDir, propertyRules, problems);
  // The readme is compared with the loaded definitions, so this check is left out when loading
  // failed.
  if (defs) CheckReadme(assetsDir, *defs, problems);
  if (problems.Empty()) {
    out << "ok\n";
    return 0;
  }
  // Problems keep the order of the checks: metadata first, then application settings, then the
  // readme.
  for (const auto& line : problems.Lines()) out << line << "\n";
  return 1;
}
