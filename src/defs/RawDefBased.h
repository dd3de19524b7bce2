#pragma once
// Raw records: one plain class per kind of row of the definition file, each member named
// exactly as its JSON member.

#include <memory>
#include <nlohmann/json_fwd.hpp>

class RawDefBased {
 public:
  virtual ~RawDefBased() = default;

  // The row (for the root: the whole tree) the record was read from, when attached. This is
  // the records' `__SourceData__`; C++ reserves names with a double underscore.
  std::shared_ptr<const nlohmann::json> SourceData;
};
