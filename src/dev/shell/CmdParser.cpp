/*
 * Builds a Cmd from the lexer's words, keeping the raw line in Text. Reading stops at the first
 * missing word, so `give "" 5` yields the name alone.
 */
#include "dev/shell/CmdParser.h"

#include <stdexcept>

#include "dev/shell/CmdLexer.h"

namespace zub::shell {

std::optional<Cmd> CmdParser::Parse(const std::optional<std::string>& input) const {
  if (!input) throw std::invalid_argument("input null");
  CmdLexer lexer(*input);
  std::vector<std::string> words;
  while (std::optional<std::string> word = lexer.NextIdent()) words.push_back(std::move(*word));
  if (words.empty()) return std::nullopt;
  Cmd cmd;
  cmd.Text = *input;
  cmd.Name = words.front();
  cmd.Arguments = ParseArguments(std::vector<std::string>(words.begin() + 1, words.end()));
  return cmd;
}

CmdArguments CmdParser::ParseArguments(const std::vector<std::string>& words) const {
  std::vector<std::string> items;
  for (const std::string& word : words) {
    // Dropping a word moves later ones down: in `level -x 10` the 10 becomes argument 0. Quotes
    // are gone by now, so a quoted "-5" is dropped too.
    if (word.starts_with(longOptionPrefix) || word.starts_with(shortOptionPrefix)) continue;
    items.push_back(word);
  }
  return CmdArguments(std::move(items));
}

}  // namespace zub::shell
