#include "defs/ContentReadme.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "defs/GameDefManager.h"
#include "defs/GameOption.h"
#include "util/ConvertUtils.h"

namespace {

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
  std::vector<AlienGroupDef> groups = defs.alienGroupDefs();
  std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
  std::vector<int> shipped;
  for (const auto& group : groups) shipped.push_back(group.score);

  static const std::regex goals(R"(Goals: ([0-9][0-9, ]*[0-9])\.)");
  std::smatch match;
  if (!std::regex_search(readme, match, goals)) {
    problems.push_back("alienGroup: no \"Goals: ...\" line quoting the score goals " + JoinScores(shipped));
    return;
  }
  std::vector<int> quoted;
  std::istringstream list(match[1].str());
  for (std::string item; std::getline(list, item, ',');) {
    quoted.push_back(ConvertUtils::ParseInt32(item).value_or(-1));
  }
  if (quoted != shipped) {
    problems.push_back(
        fmt::format("alienGroup: the goals read {}, the content has {}", JoinScores(quoted), JoinScores(shipped)));
  }
}

void CheckOptions(const std::string& readme, const GameDefManager& defs, std::vector<std::string>& problems) {
  std::map<int, std::string> shipped;
  if (const auto& options = defs.rawDefMetadataLib()->options) {
    for (const auto& row : *options) shipped[row.id] = row.value.ToString();
  }
  const GameOption builtIn;
  std::set<int> listed;
  static const std::regex row(R"(^\| *([0-9]+) *\| *([A-Za-z_]+) *\|([^|]*)\|([^|]*)\|.*\|$)");
  std::istringstream lines(readme);
  for (std::string line; std::getline(lines, line);) {
    std::smatch match;
    if (!std::regex_match(line, match, row)) continue;
    const int id = ConvertUtils::ParseInt32(match[1].str()).value_or(-1);
    const std::string name = match[2].str();
    const std::string quotedDefault = Trim(match[3].str());
    const std::string quotedShipped = Trim(match[4].str());
    const auto* field = zub::Describe<GameOption>().FindById(id);
    if (field == nullptr) {
      problems.push_back(fmt::format("options table: {} {} is no game option", id, name));
      continue;
    }
    listed.insert(id);
    if (field->Name() != name) {
      problems.push_back(fmt::format("options table: {} is {}, not {}", id, field->Name(), name));
    }
    const std::string realDefault = field->Get(builtIn).ToString();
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
