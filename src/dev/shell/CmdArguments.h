#pragma once
// The argument words of one command line, in order (option words already dropped).

#include <string>
#include <vector>

namespace zub::shell {

class CmdArguments {
 public:
  CmdArguments() = default;
  explicit CmdArguments(std::vector<std::string> words) : items(std::move(words)) {}

  // Throws std::out_of_range "index error:<index>" outside the list.
  const std::string& Get(int index) const;
  bool Has(int index) const { return index >= 0 && static_cast<size_t>(index) < items.size(); }
  int Count() const { return static_cast<int>(items.size()); }
  const std::vector<std::string>& Items() const { return items; }

  // "[items=[a,b]]"
  std::string ToString() const;

 private:
  std::vector<std::string> items;
};

}  // namespace zub::shell
