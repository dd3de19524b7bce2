#pragma once
// One row of a definition section while it is turned into a record: the member reads of
// the definition records, with failures that say where they happened.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

class DefRow {
 public:
  // Raises DefinitionError when the row is not a JSON object.
  DefRow(std::string file, std::string section, size_t index, const nlohmann::json& row);

  bool Has(const std::string& name) const;
  // Required members: missing, null or not converting raises DefinitionError.
  int32_t Int(const std::string& name) const;
  float Float(const std::string& name) const;
  std::string Text(const std::string& name) const;
  // The member's text; nullopt when it is missing or null.
  std::optional<std::string> TextOrNull(const std::string& name) const;

  // "Config/metadata: aliens[12] (id 13)"; the id part only when the row has a scalar "id".
  std::string Where() const;
  [[noreturn]] void Fail(const std::string& member, const std::string& problem) const;

  const nlohmann::json& Json() const { return _row; }

 private:
  const nlohmann::json& Require(const std::string& name) const;

  std::string _file;
  std::string _section;
  size_t _index;
  const nlohmann::json& _row;
};
