#pragma once
// A definition file that cannot be used. The message is one line that names the file and,
// where there is one, the section, the row index (and id) and the member:
//   Config/metadata: aliens[12] (id 13): member "eatExp" is missing

#include <stdexcept>
#include <string>

class DefinitionError : public std::runtime_error {
 public:
  explicit DefinitionError(const std::string& message) : std::runtime_error(message) {}
};
