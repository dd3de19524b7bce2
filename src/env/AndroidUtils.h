#pragma once
// Android manifest facts, through the engine's bridge. Off Android every lookup is empty.

#include <optional>
#include <string>

class AndroidUtils {
 public:
  // The text of the application's <meta-data> entry `key`, or nullopt.
  static std::optional<std::string> GetMetaDataValue(const std::string& key);
};
