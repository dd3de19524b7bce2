/*
 * Checks how the locale, the device id and the data and asset folders are derived from environment
 * variables and files. The code under test keeps static state: a language override, a cached id
 * and chosen folders. Each test that sets one clears it again, and ScopedEnv puts variables back
 * at the end of its scope. The id tests work by dropping the cache, which makes the next call go
 * back to the data folder.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/Device.h"
#include "engine/platform/Paths.h"
#include "engine/platform/ScopedEnv.h"
#include "support/TempFolder.h"

namespace {

using engine::Device;
using engine::Paths;
using engine::SystemLanguage;
namespace fs = std::filesystem;

// Lower-case hex in 8-4-4-4-12 groups, version 4, RFC 4122 variant.
bool IsUuidV4(const std::string& id) {
  // The length test comes first so that the fixed indexes 14 (version digit) and 19 (variant
  // digit) are in range.
  if (id.size() != 36 || id[14] != '4' || std::string("89ab").find(id[19]) == std::string::npos) return false;
  for (size_t i = 0; i < id.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    // One comparison refuses both a missing dash at a group boundary and a stray dash inside a
    // group.
    if (dash != (id[i] == '-')) return false;
    if (!dash && std::string("0123456789abcdef").find(id[i]) == std::string::npos) return false;
  }
  return true;
}

TEST(Device, LocaleCodesMapToLanguages) {
  struct Case {
    const char* code;
    SystemLanguage language;
  };
  // The region matters only for Chinese here: "pt" and "pt_BR" give the same language, while "zh"
  // alone stays apart from its two scripts. "english" shows that starting with a known two-letter
  // code is not enough.
  const Case cases[] = {
      {"en_US", SystemLanguage::English},
      {"pt_BR", SystemLanguage::Portuguese},
      {"pt", SystemLanguage::Portuguese},
      {"es_MX", SystemLanguage::Spanish},
      {"th_TH", SystemLanguage::Thai},
      {"id_ID", SystemLanguage::Indonesian},
      {"vi_VN", SystemLanguage::Vietnamese},
      {"ru_RU", SystemLanguage::Russian},
      {"tr_TR", SystemLanguage::Turkish},
      {"uk_UA", SystemLanguage::Ukrainian},
      {"zh", SystemLanguage::Chinese},
      {"zh_CN", SystemLanguage::ChineseSimplified},
      {"zh-Hans", SystemLanguage::ChineseSimplified},
      {"zh_TW", SystemLanguage::ChineseTraditional},
      {"ms_MY", SystemLanguage::Unknown},
      {"C", SystemLanguage::Unknown},
      {"POSIX", SystemLanguage::Unknown},
      {"", SystemLanguage::Unknown},
      {"english", SystemLanguage::Unknown},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Device::LanguageFromLocaleCode(c.code), c.language) << c.code;
  }
  EXPECT_STREQ(Device::SystemLanguageName(SystemLanguage::ChineseSimplified), "ChineseSimplified");
}

TEST(Device, SystemLanguageFollowsTheLocaleVariablesInPrecedenceOrder) {
  struct Case {
    const char* language;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* code;
  };
  // Each row holds the four variables from strongest to weakest, then the expected code. Row one
  // takes the first entry of the colon list; row three passes over empty values as if unset and
  // cuts "@euro" off.
  const Case cases[] = {
      {"th_TH:en_US", "de_DE.UTF-8", "fr_FR", "es_ES", "th_TH"},
      {nullptr, "de_DE.UTF-8", "fr_FR", "es_ES", "de_DE"},
      {"", "", "fr_FR@euro", "es_ES", "fr_FR"},
      {nullptr, nullptr, nullptr, "vi_VN.UTF-8", "vi_VN"},
      {nullptr, nullptr, nullptr, nullptr, ""},
  };
  for (const auto& c : cases) {
    // The guards end with each iteration, so no row sees the variables of the one before.
    ScopedEnv a("LANGUAGE", c.language), b("LC_ALL", c.lcAll), d("LC_MESSAGES", c.lcMessages), e("LANG", c.lang);
    EXPECT_EQ(Device::LocaleCode(), c.code);
    EXPECT_EQ(Device::GetSystemLanguage(), Device::LanguageFromLocaleCode(c.code));
  }
  ScopedEnv lang("LANGUAGE", "ru_RU");
  // The override outranks LANGUAGE; clearing it with nullopt lets ru_RU show through again.
  Device::SetSystemLanguageOverride(SystemLanguage::Thai);
  EXPECT_EQ(Device::GetSystemLanguage(), SystemLanguage::Thai);
  Device::SetSystemLanguageOverride(std::nullopt);
  EXPECT_EQ(Device::GetSystemLanguage(), SystemLanguage::Russian);
}

TEST(Device, DeviceIdIsAUuidKeptInTheDataFolder) {
  TempFolder folder;
  Paths::SetDataDir(folder.Path() / "data");
  Device::ResetDeviceIdCache();
  const std::string id = Device::DeviceUniqueIdentifier();
  EXPECT_TRUE(IsUuidV4(id)) << id;
  // Without the cache the id can only come from the folder, so an equal id proves that it was
  // stored.
  Device::ResetDeviceIdCache();
  EXPECT_EQ(Device::DeviceUniqueIdentifier(), id);

  // Another data folder is another device; a broken id file is replaced.
  Paths::SetDataDir(folder.Path() / "other");
  std::ofstream(folder.Path() / "other" / "device-id") << "garbage";
  Device::ResetDeviceIdCache();
  const std::string other = Device::DeviceUniqueIdentifier();
  EXPECT_NE(other, id);
  Device::ResetDeviceIdCache();
  EXPECT_EQ(Device::DeviceUniqueIdentifier(), other);

  // Both the folder and the id belong to this temporary folder and would otherwise reach later
  // tests.
  Paths::SetDataDir({});
  Device::ResetDeviceIdCache();
}

TEST(Paths, DataFolderFollowsXdgThenHomeAndIsCreated) {
  TempFolder folder;
  {
    ScopedEnv xdg("XDG_DATA_HOME", (folder.Path() / "xdg").c_str());
    EXPECT_EQ(Paths::DataDir(), folder.Path() / "xdg" / "gobble-galaxy");
    EXPECT_TRUE(fs::is_directory(folder.Path() / "xdg" / "gobble-galaxy"));
  }
  {
    // A relative XDG_DATA_HOME is passed over, so the folder is built from HOME.
    ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored"), home("HOME", folder.Path().c_str());
    EXPECT_EQ(Paths::DefaultDataDir(), folder.Path() / ".local" / "share" / "gobble-galaxy");
  }
  Paths::SetDataDir(folder.Path() / "chosen");
  EXPECT_EQ(Paths::DataDir(), folder.Path() / "chosen");
  EXPECT_TRUE(fs::is_directory(folder.Path() / "chosen"));
  Paths::SetDataDir({});

  Paths::SetAssetsDir("/somewhere/assets");
  EXPECT_EQ(Paths::AssetsDir(), fs::path("/somewhere/assets"));
  Paths::SetAssetsDir({});
}

TEST(Device, EnvironmentTellsUnsetFromEmpty) {
  ScopedEnv set("GOBBLE_TEST_VALUE", ""), unset("GOBBLE_TEST_UNSET", nullptr);
  EXPECT_EQ(Device::GetEnvironmentVariable("GOBBLE_TEST_VALUE"), std::optional<std::string>(""));
  EXPECT_EQ(Device::GetEnvironmentVariable("GOBBLE_TEST_UNSET"), std::nullopt);
}

}  // namespace
