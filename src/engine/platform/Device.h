#pragma once
// Facts about the device and the build. This build runs on desktops; the Android and iPhone
// values exist so that game code can branch the way it does on phones.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class RuntimePlatform { Desktop, Android, IPhone };

// The language the system reports, by its English name. There is no Malay: "ms" reads as
// Unknown, as do the C and POSIX locales.
enum class SystemLanguage {
  Unknown,
  Chinese,
  ChineseSimplified,
  ChineseTraditional,
  English,
  French,
  German,
  Indonesian,
  Japanese,
  Korean,
  Portuguese,
  Russian,
  Spanish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
};

class Device {
 public:
  static RuntimePlatform GetPlatform() { return RuntimePlatform::Desktop; }
  static const char* PlatformName(RuntimePlatform platform);

  static bool IsDevelopmentBuild();
  static void SetDevelopmentBuild(bool dev);

  // The one version number of the build (set in CMake).
  static std::string ApplicationVersion();

  // From LANGUAGE (first entry), LC_ALL, LC_MESSAGES or LANG, the first that is set, with
  // encoding and modifier removed: "pt_BR.UTF-8" gives "pt_BR". Empty when none is set.
  static std::string LocaleCode();
  static SystemLanguage GetSystemLanguage();
  // The language's English name ("English", "ChineseSimplified"); callers lower-case it.
  static const char* SystemLanguageName(SystemLanguage language);
  static SystemLanguage LanguageFromLocaleCode(std::string_view code);
  // Tests pin the language; nullopt returns to the environment.
  static void SetSystemLanguageOverride(std::optional<SystemLanguage> language);

  // A random UUID made on first use and kept in the data folder as "device-id", so it stays
  // the same across runs. If the folder cannot be written it lasts for this run only.
  static std::string DeviceUniqueIdentifier();
  // Forgets the cached id so the next call reads the data folder again (after SetDataDir).
  static void ResetDeviceIdCache();

  // Set by the window code; 0 × 0 until a window exists.
  static int ScreenWidth();
  static int ScreenHeight();
  static void SetScreenSize(int width, int height);

  // Dots per inch of the first display, as SDL reports it once video is up; nullopt before
  // that, on displays that do not say, and in headless runs. Tests pin it; nullopt returns
  // to the display.
  static std::optional<float> DisplayDpi();
  static void SetDisplayDpiOverride(std::optional<float> dpi);

  static std::optional<std::string> GetEnvironmentVariable(const std::string& name);
};

}  // namespace engine
