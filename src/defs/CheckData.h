#pragma once
// The content check behind `gobble check-data`: loads the shipped content files and checks
// what the loaders accept but the game cannot play with.

#include <ostream>
#include <string>

class CheckData {
 public:
  // Prints "ok", or one line per problem naming the file, section, row index, row id and
  // member. Returns 1 when there is any problem, 0 otherwise.
  static int Run(const std::string& assetsDir, std::ostream& out);
};
