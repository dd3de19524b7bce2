/*
 * Reduces a configuration file's raw bytes to fixed-width hex text, with one hasher behind both
 * entry points.
 */
#include "app/ContentVersion.h"

#include <fmt/format.h>

#include <cstdint>
#include <fstream>
#include <iterator>

std::optional<std::string> ContentVersion::Hash(const std::filesystem::path& assetsDir) {
  return HashFile(assetsDir / "Config" / "metadata.json");
}

std::optional<std::string> ContentVersion::SettingsHash(const std::filesystem::path& assetsDir) {
  return HashFile(assetsDir / "Config" / "AppMulti.json");
}

std::optional<std::string> ContentVersion::HashFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  uint64_t hash = 0xcbf29ce484222325ULL;
  for (std::istreambuf_iterator<char> it(in), end; it != end; ++it) {
    // The cast keeps bytes from 0x80 up from sign-extending into the hash's upper bits. An empty
    // file skips the loop and yields cbf29ce484222325.
    hash ^= static_cast<unsigned char>(*it);
    hash *= 0x100000001b3ULL;
  }
  if (in.bad()) return std::nullopt;
  return fmt::format("{:016x}", hash);
}
