#pragma once
// Which content a build plays: a short hash of the definition file (aliens, groups, limits,
// lottery, option rows and strings), so a report, a recording or `--version` can say exactly
// which tuning it came from. The deployment settings (Config/AppMulti: ad provider, the
// desktop ad network's timings) get a hash of their own, since they change a game too.

#include <filesystem>
#include <optional>
#include <string>

class ContentVersion {
 public:
  // 16 hex digits (64-bit FNV-1a of Config/metadata.json's bytes); empty when the file
  // cannot be read.
  static std::optional<std::string> Hash(const std::filesystem::path& assetsDir);
  // The same of Config/AppMulti.json.
  static std::optional<std::string> SettingsHash(const std::filesystem::path& assetsDir);

 private:
  static std::optional<std::string> HashFile(const std::filesystem::path& path);
};
