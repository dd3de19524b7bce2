#include "app/ContentVersion.h"

#include <fmt/format.h>

#include <cstdint>
#include <fstream>
#include <iterator>

std::optional<std::string> ContentVersion::Hash(const std::filesystem::path& assetsDir) {
  std::ifstream in(assetsDir / "Config" / "metadata.json", std::ios::binary);
  if (!in) return std::nullopt;
  uint64_t hash = 0xcbf29ce484222325ULL;
  for (std::istreambuf_iterator<char> it(in), end; it != end; ++it) {
    hash ^= static_cast<unsigned char>(*it);
    hash *= 0x100000001b3ULL;
  }
  if (in.bad()) return std::nullopt;
  return fmt::format("{:016x}", hash);
}
