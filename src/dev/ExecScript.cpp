/*
 * Cuts a script text into trimmed command lines in one pass over its characters, with a quote flag
 * deciding whether a separator counts.
 */
#include "dev/ExecScript.h"

namespace {

std::string Trimmed(const std::string& line) {
  const auto first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

std::vector<std::string> ExecScript::SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string current;
  bool quoted = false;
  // Ends a line at a separator and once more after the loop, since the last line may have none
  // behind it. The text `a; "b;c"` gives `a` and `"b;c"`, quotes kept.
  auto finish = [&] {
    std::string line = Trimmed(current);
    if (!line.empty() && line.front() != '#') lines.push_back(std::move(line));
    current.clear();
  };
  for (char c : text) {
    if (c == '"') quoted = !quoted;
    if (!quoted && (c == ';' || c == '\n')) {
      finish();
      continue;
    }
    current.push_back(c);
  }
  finish();
  return lines;
}
