/*
 * Answers questions about the build, language, screen and device identity from one process-wide
 * record, the environment, SDL and a file in the data folder. A language or DPI pinned in the
 * record wins over what the environment or SDL reports. Otherwise the language comes from a locale
 * code cut out of the environment and matched against a table. The device id is looked for in the
 * record, then in the file, and made fresh when neither has one.
 */
#include "engine/platform/Device.h"

#include <SDL.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <random>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

struct DeviceState {
  bool developmentBuild = false;
  std::optional<SystemLanguage> languageOverride;
  std::string deviceId;
  int screenWidth = 0;
  int screenHeight = 0;
  std::optional<float> dpiOverride;
};

// Built on the first call, so code that runs during static initialisation can use it too.
DeviceState& Facts() {
  static DeviceState state;
  return state;
}

std::string MakeUuid() {
  std::random_device device;
  std::mt19937_64 rng((static_cast<uint64_t>(device()) << 32) ^ device());
  uint64_t hi = rng();
  uint64_t lo = rng();
  // Clearing bits 12 to 15 and setting 4 there makes the third group read 4xxx. In the next line
  // the top two bits become 10, so the fourth group starts with 8, 9, a or b.
  hi = (hi & 0xFFFFFFFFFFFF0FFFULL) | 0x0000000000004000ULL;  // version 4
  lo = (lo & 0x3FFFFFFFFFFFFFFFULL) | 0x8000000000000000ULL;  // RFC 4122 variant
  return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", hi >> 32, (hi >> 16) & 0xFFFF, hi & 0xFFFF, lo >> 48,
                     lo & 0xFFFFFFFFFFFFULL);
}

// Checks only the shape: 32 hex digits of either case plus 4 dashes make 36 characters. The
// version and variant digits are not looked at.
bool LooksLikeUuid(const std::string& text) {
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

// Written whole or not at all, so a crash never leaves a half id that would then be replaced.
bool WriteIdFile(const fs::path& path, const std::string& id) {
  // The temporary file sits beside the target because rename replaces a file in one step only
  // within a single file system. mkstemp fills in the X's with a name not yet in use.
  std::string temp = path.string() + ".tmp-XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  const std::string line = id + "\n";
  // A short write counts as failure, and the data is flushed before the rename, so the final name
  // never points at contents still unwritten.
  bool ok = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) && ::fsync(fd) == 0;
  // close comes first in the condition so that the descriptor is released even after a failed
  // write.
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

}  // namespace

const char* Device::PlatformName(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::Desktop:
      return "Desktop";
    case RuntimePlatform::Android:
      return "Android";
    case RuntimePlatform::IPhone:
      return "IPhone";
  }
  return "Desktop";
}

bool Device::IsDevelopmentBuild() { return Facts().developmentBuild; }
void Device::SetDevelopmentBuild(bool dev) { Facts().developmentBuild = dev; }

std::string Device::ApplicationVersion() { return GOBBLE_VERSION; }

std::string Device::LocaleCode() {
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    // An empty variable counts as unset, and so does one the cuts leave empty: "tr:en" gives "tr",
    // but ":en" falls through to the next name.
    std::string value = GetEnvironmentVariable(name).value_or("");
    value = value.substr(0, value.find(':'));
    value = value.substr(0, value.find_first_of(".@"));
    if (!value.empty()) return value;
  }
  return "";
}

// Matching is exact and case-sensitive. "pt_BR" splits into "pt" and "BR", and only Chinese looks
// at the region.
SystemLanguage Device::LanguageFromLocaleCode(std::string_view code) {
  const std::string_view language = code.substr(0, code.find_first_of("_-"));
  // Without the size test a bare "en" would ask substr for position 3 of a 2-character view, which
  // throws.
  const std::string_view region = language.size() < code.size() ? code.substr(language.size() + 1) : "";
  if (language == "zh") {
    if (region == "CN" || region == "SG" || region == "Hans") return SystemLanguage::ChineseSimplified;
    if (region == "TW" || region == "HK" || region == "MO" || region == "Hant")
      return SystemLanguage::ChineseTraditional;
    return SystemLanguage::Chinese;
  }
  struct Entry {
    std::string_view code;
    SystemLanguage language;
  };
  // "in" is the former ISO 639 code for Indonesian, so both spellings lead to the same language.
  static constexpr Entry kLanguages[] = {
      {"en", SystemLanguage::English},    {"fr", SystemLanguage::French},     {"de", SystemLanguage::German},
      {"id", SystemLanguage::Indonesian}, {"in", SystemLanguage::Indonesian}, {"ja", SystemLanguage::Japanese},
      {"ko", SystemLanguage::Korean},     {"pt", SystemLanguage::Portuguese}, {"ru", SystemLanguage::Russian},
      {"es", SystemLanguage::Spanish},    {"th", SystemLanguage::Thai},       {"tr", SystemLanguage::Turkish},
      {"uk", SystemLanguage::Ukrainian},  {"vi", SystemLanguage::Vietnamese},
  };
  for (const auto& entry : kLanguages) {
    if (entry.code == language) return entry.language;
  }
  return SystemLanguage::Unknown;
}

SystemLanguage Device::GetSystemLanguage() {
  if (Facts().languageOverride) return *Facts().languageOverride;
  return LanguageFromLocaleCode(LocaleCode());
}

const char* Device::SystemLanguageName(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::Unknown:
      return "Unknown";
    case SystemLanguage::Chinese:
      return "Chinese";
    case SystemLanguage::ChineseSimplified:
      return "ChineseSimplified";
    case SystemLanguage::ChineseTraditional:
      return "ChineseTraditional";
    case SystemLanguage::English:
      return "English";
    case SystemLanguage::French:
      return "French";
    case SystemLanguage::German:
      return "German";
    case SystemLanguage::Indonesian:
      return "Indonesian";
    case SystemLanguage::Japanese:
      return "Japanese";
    case SystemLanguage::Korean:
      return "Korean";
    case SystemLanguage::Portuguese:
      return "Portuguese";
    case SystemLanguage::Russian:
      return "Russian";
    case SystemLanguage::Spanish:
      return "Spanish";
    case SystemLanguage::Thai:
      return "Thai";
    case SystemLanguage::Turkish:
      return "Turkish";
    case SystemLanguage::Ukrainian:
      return "Ukrainian";
    case SystemLanguage::Vietnamese:
      return "Vietnamese";
  }
  return "Unknown";
}

void Device::SetSystemLanguageOverride(std::optional<SystemLanguage> language) { Facts().languageOverride = language; }

std::string Device::DeviceUniqueIdentifier() {
  auto& state = Facts();
  if (!state.deviceId.empty()) return state.deviceId;
  const fs::path path = Paths::DataDir() / "device-id";
  std::ifstream in(path);
  std::string stored;
  if (in && std::getline(in, stored) && LooksLikeUuid(stored)) {
    state.deviceId = stored;
    return stored;
  }
  // The stream is still good here only when a line was read and rejected. A missing or empty file
  // has already put it in a failed state, so a first run makes its id without a warning.
  if (in) Log::Warning(fmt::format("[Device] {} does not hold a device id; making a new one", path.string()));
  // Cached before the write, so later calls return the same id even if the file cannot be made.
  state.deviceId = MakeUuid();
  if (!WriteIdFile(path, state.deviceId)) {
    Log::Warning(fmt::format("[Device] cannot write {}; the device id lasts for this run only", path.string()));
  }
  return state.deviceId;
}

// An empty string marks the id as not loaded; the file itself stays as it is.
void Device::ResetDeviceIdCache() { Facts().deviceId.clear(); }

int Device::ScreenWidth() { return Facts().screenWidth; }
int Device::ScreenHeight() { return Facts().screenHeight; }
void Device::SetScreenSize(int width, int height) {
  Facts().screenWidth = width;
  Facts().screenHeight = height;
}

std::optional<float> Device::DisplayDpi() {
  if (Facts().dpiOverride) return Facts().dpiOverride;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return std::nullopt;
  float diagonal = 0;
  // The negated comparison turns away NaN along with zero and negative values.
  if (SDL_GetDisplayDPI(0, &diagonal, nullptr, nullptr) != 0 || !(diagonal > 0)) return std::nullopt;
  return diagonal;
}

void Device::SetDisplayDpiOverride(std::optional<float> dpi) { Facts().dpiOverride = dpi; }

std::optional<std::string> Device::GetEnvironmentVariable(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (!value) return std::nullopt;
  return std::string(value);
}

}  // namespace engine
