#pragma once
// The designers' guide to the content (assets/Config/README.md) quotes numbers of the
// content: the missions' score goals and, for every option, its built-in default and its
// shipped value. The check keeps those quotes true, so retuning the content and its guide
// go together.
//
// The guide's lines that are checked:
//   "... Goals: 45000, 60000, 75000."                 (the alienGroup scores, by mission)
//   "| 3006 | alienWaveTimeLimit | 10 | 30 | ... |"    (option id, field, built in, shipped)
// A shipped cell of "—" means the content has no row for that option.

#include <string>
#include <vector>

class GameDefManager;

class ContentReadme {
 public:
  static constexpr const char* kNotShipped = "—";

  // One problem per line, without the file name, in the order of the guide.
  static std::vector<std::string> Check(const std::string& readme, const GameDefManager& defs);
};
