#pragma once
// One content folder's share of a balance run: where it came from and every run's record.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "app/BalanceStats.h"

struct BalanceSet {
  std::string label;  // how the report names it: the folder's name
  std::string assetsDir;
  std::string content;               // ContentVersion::Hash
  std::vector<nlohmann::json> runs;  // by seed, as `simulate --details` printed them
  BalanceStats stats;
};
