/*
 * Compares the numbers quoted in the designers' guide with the loaded definitions and collects one
 * message per difference. Check runs the goals pass and then the options pass over the same text,
 * and both append to one problem list. The goals are compared as integers, the option values as
 * text. The definitions are only read here, so they have to be loaded before the check runs.
 */
#include "defs/ContentReadme.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "defs/GameDefManager.h"
#include "defs/GameOption.h"
#include "util/ConvertUtils.h"

namespace {

// Strips spaces only; a tab stays part of the cell. The early return covers blank text, where
// substr would otherwise be given npos as its start and throw.
std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string JoinScores(const std::vector<int>& scores) {
  std::string out;
  for (int score : scores) out += (out.empty() ? "" : ", ") + std::to_string(score);
  return out;
}

void CheckGoals(const std::string& readme, const GameDefManager& defs, std::vector<std::string>& problems) {
  // Sorts a copy, because the guide lists the goals by mission id while the table keeps file
  // order.
  std::vector<AlienGroupDef> groups = defs.alienGroupDefs();
  std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
  std::vector<int> shipped;
  for (const auto& group : groups) shipped.push_back(group.score);

  // The list runs from the first "Goals: " to the next full stop. A missing start also leaves end
  // at npos, so the one test below covers both cases.
  const size_t start = readme.find("Goals: ");
  const size_t end = start == std::string::npos ? std::string::npos : readme.find('.', start);
  if (end == std::string::npos) {
    problems.push_back("alienGroup: no \"Goals: ...\" line quoting the score goals " + JoinScores(shipped));
    return;
  }
  std::vector<int> quoted;
  std::istringstream list(readme.substr(start + 7, end - start - 7));
  for (std::string item; std::getline(list, item, ',');) {
    // An item that is no integer becomes -1 instead of being dropped, so the other goals keep
    // their places and the message shows where it was.
    quoted.push_back(ConvertUtils::ParseInt32(item).value_or(-1));
  }
  if (quoted != shipped) {
    problems.push_back(
        fmt::format("alienGroup: the goals read {}, the content has {}", JoinScores(quoted), JoinScores(shipped)));
  }
}

void CheckOptions(const std::string& readme, const GameDefManager& defs, std::vector<std::string>& problems) {
  // Without an options section this map stays empty, and each listed option is then expected to
  // show kNotShipped. With duplicate ids the last row counts.
  std::map<int, std::string> shipped;
  if (const auto& options = defs.rawDefMetadataLib()->options) {
    for (const auto& row : *options) shipped[row.id] = row.value.ToString();
  }
  const GameOption builtIn;
  std::set<int> listed;
  std::istringstream lines(readme);
  for (std::string line; std::getline(lines, line);) {
    // "| id | field | built in | shipped | meaning |": a table row whose first cell is a number.
    std::vector<std::string> cells;
    std::istringstream row(line);
    for (std::string cell; std::getline(row, cell, '|');) cells.push_back(Trim(cell));
    // The leading bar yields an empty cells[0], so the id sits in cells[1]. "| 3006 |
    // alienWaveTimeLimit | 10 | 30 | x |" splits into exactly six cells, as nothing follows the
    // last bar.
    if (line.rfind("|", 0) != 0 || cells.size() < 6) continue;
    const std::optional<int32_t> parsedId = ConvertUtils::ParseInt32(cells[1]);
    if (!parsedId) continue;
    const int id = *parsedId;
    const std::string name = cells[2];
    const std::string quotedDefault = cells[3];
    const std::string quotedShipped = cells[4];
    const auto* field = zub::Describe<GameOption>().FindById(id);
    if (field == nullptr) {
      problems.push_back(fmt::format("options table: {} {} is no game option", id, name));
      continue;
    }
    // Noted before the comparisons, so a row with a wrong name or value is not reported as absent
    // too.
    listed.insert(id);
    if (field->Name() != name) {
      problems.push_back(fmt::format("options table: {} is {}, not {}", id, field->Name(), name));
    }
    const std::string realDefault = field->Get(builtIn).ToString();
    // Compares text, so "10.0" does not match "10".
    if (quotedDefault != realDefault) {
      problems.push_back(
          fmt::format("options table: {} {} shows {} built in, the game has {}", id, name, quotedDefault, realDefault));
    }
    auto value = shipped.find(id);
    const std::string realShipped = value == shipped.end() ? ContentReadme::kNotShipped : value->second;
    if (quotedShipped != realShipped) {
      problems.push_back(fmt::format("options table: {} {} shows {} shipped, the content has {}", id, name,
                                     quotedShipped, realShipped));
    }
  }
  // The opposite direction: options with an id that the guide never lists. Fields without an id
  // are passed over.
  for (const auto& field : zub::Describe<GameOption>()) {
    if (field.Id() && listed.count(*field.Id()) == 0) {
      problems.push_back(fmt::format("options table: no row for {} {}", *field.Id(), field.Name()));
    }
  }
}

}  // namespace

std::vector<std::string> ContentReadme::Check(const std::string& readme, const GameDefManager& defs) {
  std::vector<std::string> problems;
  CheckGoals(readme, defs, problems);
  CheckOptions(readme, defs, problems);
  return problems;
}
