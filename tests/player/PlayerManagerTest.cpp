/*
 * Exercises how PlayerManager comes up from the preference store and how its settings get back
 * there. A test seeds Store() or leaves it empty, may set a system language, and then calls
 * Start(), which binds the services and runs Init(); seeding has to come first because Init()
 * reads the stored values. Results are checked in the manager's fields, in the store and in the
 * dispatches the fixture records. Tests that loop over several managers build them by hand and
 * install a fresh store for each row. The language tables call static functions and need no
 * fixture.
 */
#include <gtest/gtest.h>

#include "player/PlayerManager.h"
#include "player/PlayerTestSupport.h"

namespace {

using player_test::kMissionGoal;
using player_test::kMissionGroup;
using player_test::kTargetExp;
using player_test::PlayerContextTest;
using E = AppEventType;
using KeyList = std::vector<zub::EventKey>;

// ---- start-up ----

class PlayerStartupTest : public PlayerContextTest {};

TEST_F(PlayerStartupTest, AnEmptyStoreGivesTheDefaultsAndWritesTheDetectedLanguage) {
  // Replaces the English that the fixture's SetUp() sets, so a detected "thai" cannot be mistaken
  // for the fallback "en".
  engine::Device::SetSystemLanguageOverride(engine::SystemLanguage::Thai);

  PlayerManager& pm = Start();

  EXPECT_EQ(pm.language, "thai");
  EXPECT_EQ(LocaleContextHolder::GetLocale(), "thai");
  EXPECT_EQ(Store().GetString(PlayerManager::kLanguageCacheKey), "thai");
  EXPECT_EQ(LastData<std::string>(E::Setting_LocaleChanged), "thai");
  EXPECT_EQ(pm.audioState, 1);
  EXPECT_EQ(pm.shakeState, 1);
  EXPECT_EQ(pm.dangerHintState, 1);
  EXPECT_EQ(pm.maxScore, 0);
  EXPECT_EQ(pm.currentMissionLevel(), 1);
  EXPECT_EQ(pm.maxMissionLevel(), 1);
  // Mission 1 plays group 2 in the test table, so a manager that used the mission level as the
  // group would fail here.
  EXPECT_EQ(pm.currentAlienGroup(), kMissionGroup[1]);
  const Player& player = pm.GetCurrentPlayer();
  EXPECT_EQ(player.level(), 1);
  ASSERT_TRUE(player.currentAlien);
  EXPECT_EQ(player.currentAlien->groupId, kMissionGroup[1]);
  ASSERT_TRUE(player.targetAlien);
  // The target is the alien one level above the current one, hence 2 for a new player at level 1.
  EXPECT_EQ(player.targetAlien->level, 2);
  EXPECT_EQ(player.currentHpCount, 5);
  EXPECT_EQ(player.currentExp, 0);
  EXPECT_EQ(player.score, 0);
  // Only the language is written at start-up.
  for (const char* key :
       {PlayerManager::kAudioCacheKey, PlayerManager::kShakeCacheKey, PlayerManager::kDangerHintCacheKey,
        PlayerManager::kMaxScoreCacheKey, PlayerManager::kMaxMissionIdKey, PlayerManager::kCurrentMissionIdKey}) {
    EXPECT_FALSE(Store().HasKey(key)) << key;
  }
}

TEST_F(PlayerStartupTest, StoredSettingsAndBestScoreAreRead) {
  Store().SetString(PlayerManager::kLanguageCacheKey, "span");
  Store().SetInt(PlayerManager::kAudioCacheKey, 0);
  Store().SetInt(PlayerManager::kShakeCacheKey, 0);
  Store().SetInt(PlayerManager::kDangerHintCacheKey, 0);
  Store().SetInt(PlayerManager::kMaxScoreCacheKey, 4321);
  // The fixture binds this same option object in Start(), so a change made before the call is what
  // Init() sees: 7 hit points instead of the 5 of an untouched option.
  option->maxHpCount = 7;

  PlayerManager& pm = Start();

  EXPECT_EQ(pm.language, "span");
  EXPECT_EQ(LastData<std::string>(E::Setting_LocaleChanged), "span");
  EXPECT_EQ(pm.audioState, 0);
  EXPECT_EQ(pm.shakeState, 0);
  EXPECT_EQ(pm.dangerHintState, 0);
  EXPECT_EQ(pm.maxScore, 4321);
  EXPECT_EQ(pm.GetCurrentPlayer().currentHpCount, 7);
}

TEST_F(PlayerStartupTest, StoredMissionLevelsAreClampedAndReadOnlyWhenTheOptionSaysSo) {
  struct Case {
    int saveCurrentGroupId;
    std::optional<int> storedMax, storedCurrent;
    int expectedMax, expectedCurrent;
  };
  // Columns are the save option, stored highest, stored current, then the two expected levels.
  // With three missions in the table, a stored 7 comes back as 3, and 0 or -4 as 1. With the
  // option at 0 the stored 3 and 2 are ignored and both levels are 1. The last row shows that the
  // two are clamped separately: a current level of 3 stands although the highest is 1.
  const Case cases[] = {
      {1, 2, 2, 2, 2},  {1, 7, 7, 3, 3},
      {1, 0, -4, 1, 1}, {1, 3, std::nullopt, 3, 1},
      {0, 3, 2, 1, 1},  {1, std::nullopt, 3, 1, 3},
  };
  for (const auto& c : cases) {
    // The -99 appears just in the trace text and marks a value that is absent from the store.
    SCOPED_TRACE(::testing::Message() << "save=" << c.saveCurrentGroupId << " max=" << c.storedMax.value_or(-99)
                                      << " current=" << c.storedCurrent.value_or(-99));
    // Without a new store a key written for one row would still be there for a row that expects it
    // absent.
    engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
    if (c.storedMax) Store().SetInt(PlayerManager::kMaxMissionIdKey, *c.storedMax);
    if (c.storedCurrent) Store().SetInt(PlayerManager::kCurrentMissionIdKey, *c.storedCurrent);
    // A local manager bypasses the container, so its three services are assigned by hand, and
    // before Init(), which needs them.
    PlayerManager pm;
    pm.dispatcher = context.GetContextDispatcher();
    pm.defManager = std::make_shared<GameDefManager>();
    pm.defManager->InitializeFromText(player_test::Metadata().dump(), "Config/metadata");
    pm.gameOption = std::make_shared<GameOption>();
    pm.gameOption->saveCurrentGroupId = c.saveCurrentGroupId;

    pm.Init();

    EXPECT_EQ(pm.maxMissionLevel(), c.expectedMax);
    EXPECT_EQ(pm.currentMissionLevel(), c.expectedCurrent);
    // The avatar already plays the group of the stored mission.
    ASSERT_TRUE(pm.GetCurrentPlayer().currentAlien);
    EXPECT_EQ(pm.GetCurrentPlayer().currentAlien->groupId, kMissionGroup[c.expectedCurrent]);
  }
}

// Nothing is converted between kinds: even the string "2" under the current mission key does not
// become mission 2 but leaves the default 1. The language key holds an int, so detection runs and
// overwrites it with a proper string.
TEST_F(PlayerStartupTest, StoredValuesOfTheWrongKindReadAsAbsent) {
  Store().SetInt(PlayerManager::kLanguageCacheKey, 5);
  Store().SetString(PlayerManager::kAudioCacheKey, "off");
  Store().SetString(PlayerManager::kShakeCacheKey, "");
  Store().SetString(PlayerManager::kMaxScoreCacheKey, "lots");
  Store().SetString(PlayerManager::kMaxMissionIdKey, "three");
  Store().SetString(PlayerManager::kCurrentMissionIdKey, "2");
  engine::Device::SetSystemLanguageOverride(engine::SystemLanguage::Vietnamese);

  PlayerManager& pm = Start();

  EXPECT_EQ(pm.language, "vietn");
  EXPECT_EQ(Store().GetString(PlayerManager::kLanguageCacheKey), "vietn");
  EXPECT_EQ(pm.audioState, 1);
  EXPECT_EQ(pm.shakeState, 1);
  EXPECT_EQ(pm.maxScore, 0);
  EXPECT_EQ(pm.maxMissionLevel(), 1);
  EXPECT_EQ(pm.currentMissionLevel(), 1);
}

// The stored name must match an offered locale exactly, case included: "EN" is refused although
// "en" exists. Russian is the system language so that the result differs from the "en" fallback.
TEST_F(PlayerStartupTest, AStoredLanguageTheGameDoesNotOfferIsDetectedAgain) {
  for (const char* stored : {"", "klingon", "zh_CN", "EN"}) {
    SCOPED_TRACE(stored);
    engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
    Store().SetString(PlayerManager::kLanguageCacheKey, stored);
    engine::Device::SetSystemLanguageOverride(engine::SystemLanguage::Russian);
    PlayerManager pm;
    pm.dispatcher = context.GetContextDispatcher();
    // No metadata is loaded into these definitions; Init() still settles the language without it.
    pm.defManager = std::make_shared<GameDefManager>();
    pm.gameOption = option;

    pm.Init();

    EXPECT_EQ(pm.language, "rus");
  }
}

// Covers a manager whose dispatcher, definitions and options were all left unset, as happens when
// it is created outside the container.
TEST_F(PlayerStartupTest, InitWithoutItsServicesFailsClearly) {
  PlayerManager pm;
  EXPECT_THROW(pm.Init(), std::logic_error);
}

// ---- language ----

TEST(PlayerLanguageTest, DeviceLanguageCodesMapExactlyToTheGamesLocales) {
  // The match is on the whole code and is case-sensitive, so "TH" and "th_TH" fall to "en" while
  // "th" gives "thai". A locale name such as "thai" is not a code either and also ends at "en".
  const std::pair<const char*, const char*> cases[] = {
      {"id", "indon"}, {"vi", "vietn"}, {"sh", "rus"},  {"ru", "rus"},   {"th", "thai"}, {"es", "span"},
      {"ms", "mela"},  {"pt", "prot"},  {"tr", "turk"}, {"uk", "en"},    {"zh", "en"},   {"zh_CN", "en"},
      {"zh_TW", "en"}, {"en", "en"},    {"TH", "en"},   {"th_TH", "en"}, {"", "en"},     {"thai", "en"},
  };
  for (const auto& [code, locale] : cases) EXPECT_EQ(PlayerManager::LocaleForLanguageCode(code), locale) << code;
}

TEST(PlayerLanguageTest, TheDesktopDetectsTheSystemLanguage) {
  using L = engine::SystemLanguage;
  // Languages without a locale of their own, French or Unknown for instance, end at "en" just as
  // unknown codes do.
  const std::pair<L, const char*> cases[] = {
      {L::English, "en"},   {L::Russian, "rus"},          {L::Portuguese, "prot"},  {L::Spanish, "span"},
      {L::Thai, "thai"},    {L::Indonesian, "indon"},     {L::Vietnamese, "vietn"}, {L::Turkish, "turk"},
      {L::Ukrainian, "en"}, {L::ChineseSimplified, "en"}, {L::French, "en"},        {L::Unknown, "en"},
  };
  for (const auto& [language, locale] : cases) {
    engine::Device::SetSystemLanguageOverride(language);
    EXPECT_EQ(PlayerManager::DetectLanguage(), locale) << engine::Device::SystemLanguageName(language);
  }
  // A plain TEST has no TearDown() to do this; the override is global and would otherwise reach
  // whatever test runs next.
  engine::Device::SetSystemLanguageOverride(std::nullopt);
}

class PlayerSettingsTest : public PlayerContextTest {};

TEST_F(PlayerSettingsTest, ChangeLanguageSetsTheLocaleStoresItAndTellsTheTexts) {
  PlayerManager& pm = Start();
  // Start-up has already dispatched a locale change; dropping it leaves just the one caused by
  // ChangeLanguage() for the check on Keys().
  dispatched.clear();

  pm.ChangeLanguage("indon");

  EXPECT_EQ(pm.language, "indon");
  EXPECT_EQ(LocaleContextHolder::GetLocale(), "indon");
  EXPECT_EQ(Store().GetString(PlayerManager::kLanguageCacheKey), "indon");
  EXPECT_EQ(Keys(), KeyList{E::Setting_LocaleChanged});
  EXPECT_EQ(LastData<std::string>(E::Setting_LocaleChanged), "indon");
  EXPECT_EQ(log.Lines().back(), "[Player] new language is indon");
}

TEST_F(PlayerSettingsTest, SoundAndVibrationAreWrittenAsTheyStand) {
  PlayerManager& pm = Start();
  pm.audioState = 0;
  pm.SaveAudioState();
  // The -1 default tells a stored 0 from a key that was never written.
  EXPECT_EQ(Store().GetInt(PlayerManager::kAudioCacheKey, -1), 0);
  EXPECT_FALSE(Store().HasKey(PlayerManager::kShakeCacheKey));
  pm.shakeState = 0;
  pm.SaveShakeState();
  EXPECT_EQ(Store().GetInt(PlayerManager::kShakeCacheKey, -1), 0);
}

TEST_F(PlayerSettingsTest, OnlyAStrictlyHigherScoreBecomesTheBest) {
  PlayerManager& pm = Start();
  pm.CheckUserMaxScore(500);
  EXPECT_EQ(pm.maxScore, 500);
  EXPECT_EQ(Store().GetInt(PlayerManager::kMaxScoreCacheKey), 500);

  // Deleting the key makes any further write visible: the field alone could not show that an equal
  // score of 500 was stored a second time.
  Store().DeleteKey(PlayerManager::kMaxScoreCacheKey);
  pm.CheckUserMaxScore(500);
  pm.CheckUserMaxScore(499);
  EXPECT_EQ(pm.maxScore, 500);
  EXPECT_FALSE(Store().HasKey(PlayerManager::kMaxScoreCacheKey));
}

}  // namespace
