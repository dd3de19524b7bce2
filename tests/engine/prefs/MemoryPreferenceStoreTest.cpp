/*
 * Holds a memory-backed and a file-backed preference store to one shared contract, then tests the
 * static PlayerPrefs front and the memory store's snapshots. The contract tests build a fresh
 * store for each run through the factory in their StoreKind and speak to it through the
 * PreferenceStore interface, so a new kind joins by adding a row to the table. PlayerPrefs keeps
 * its store in static state that outlives a test, unlike the fixture's stores.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/JsonFilePreferenceStore.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "support/LogRecorder.h"
#include "support/TempFolder.h"

namespace {

using engine::PreferenceStore;

// Every store kind must behave the same way to its callers.
struct StoreKind {
  const char* name;
  // Receives a directory the store may write in; the memory kind ignores it.
  std::function<std::unique_ptr<PreferenceStore>(const std::filesystem::path&)> make;
};

const StoreKind kStoreKinds[] = {
    {"memory", [](const std::filesystem::path&) { return std::make_unique<engine::MemoryPreferenceStore>(); }},
    {"file",
     [](const std::filesystem::path& dir) {
       return std::make_unique<engine::JsonFilePreferenceStore>(dir / "p.json");
     }},
};

class PreferenceStoreContract : public ::testing::TestWithParam<StoreKind> {
 protected:
  TempFolder folder;
  // Must stay declared after folder: members are initialised in order, so the path exists when
  // make runs, and are destroyed in reverse, so the store goes before its directory.
  std::unique_ptr<PreferenceStore> store = GetParam().make(folder.Path());
};

TEST_P(PreferenceStoreContract, AbsentKeysGiveDefaultsAndSetValuesReadBack) {
  EXPECT_FALSE(store->HasKey("AudioCache"));
  EXPECT_EQ(store->GetInt("AudioCache", 7), 7);
  EXPECT_EQ(store->GetString("LanguageCache", "en"), "en");

  // Zero tells a stored value from a missing one: the later read passes 7 as default and must
  // still get 0.
  store->SetInt("AudioCache", 0);
  store->SetInt("Min", std::numeric_limits<int32_t>::min());
  store->SetString("LanguageCache", "thai");
  store->SetString("Empty", "");
  EXPECT_TRUE(store->HasKey("AudioCache"));
  EXPECT_EQ(store->GetInt("AudioCache", 7), 0);
  EXPECT_EQ(store->GetInt("Min"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(store->GetString("LanguageCache", "en"), "thai");
  EXPECT_TRUE(store->HasKey("Empty"));
  EXPECT_EQ(store->GetString("Empty", "x"), "");

  // Writing text over an integer replaces it, so a key holds the kind that was written last.
  store->SetString("AudioCache", "now text");
  EXPECT_EQ(store->GetString("AudioCache"), "now text");
}

TEST_P(PreferenceStoreContract, DeleteRemovesOneKeyOrAll) {
  store->SetInt("a", 1);
  store->SetString("b", "two");
  store->DeleteKey("a");
  // Deleting an unknown key must do nothing, and in particular leave b in place.
  store->DeleteKey("never-set");
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_EQ(store->GetString("b"), "two");
  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("b"));
  EXPECT_TRUE(store->Save());
}

TEST_P(PreferenceStoreContract, ValueOfTheOtherKindReadsAsAbsentWithOneWarning) {
  // Digits in a string are not converted: the integer read below gives the default -1, not 1200.
  store->SetString("MaxScoreCache", "1200");
  store->SetInt("LanguageCache", 3);
  // Starts after the writes, so the counts below come from the reads.
  LogRecorder recorder;
  EXPECT_EQ(store->GetInt("MaxScoreCache", -1), -1);
  EXPECT_EQ(store->GetInt("MaxScoreCache", -1), -1);
  EXPECT_EQ(store->GetString("LanguageCache", "en"), "en");
  EXPECT_TRUE(store->HasKey("MaxScoreCache"));
  // Three mismatched reads give two warnings, because the repeated read of MaxScoreCache stays
  // silent. The assert also guards the indexing that follows.
  ASSERT_EQ(recorder.Lines(engine::LogLevel::Warning).size(), 2u);
  EXPECT_NE(recorder.Lines(engine::LogLevel::Warning)[0].find("MaxScoreCache"), std::string::npos);
  EXPECT_NE(recorder.Lines(engine::LogLevel::Warning)[1].find("LanguageCache"), std::string::npos);

  // Writing the key again makes a later mismatch worth reporting again.
  store->SetString("MaxScoreCache", "again");
  EXPECT_EQ(store->GetInt("MaxScoreCache", -1), -1);
  EXPECT_EQ(recorder.Lines(engine::LogLevel::Warning).size(), 3u);
}

// The last argument names each run after its kind, so a failure shows memory or file instead of an
// index. gtest needs these names to be unique.
INSTANTIATE_TEST_SUITE_P(Stores, PreferenceStoreContract, ::testing::ValuesIn(kStoreKinds),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(PlayerPrefs, ForwardsToTheInstalledStoreAndFallsBackToMemory) {
  auto owned = std::make_unique<engine::MemoryPreferenceStore>();
  // Ownership moves into PlayerPrefs on the next line; this raw pointer lets the test look at the
  // same store directly.
  auto* installed = owned.get();
  engine::PlayerPrefs::SetStore(std::move(owned));
  engine::PlayerPrefs::SetInt("ShakeCache", 0);
  engine::PlayerPrefs::SetString("LanguageCache", "span");
  EXPECT_EQ(&engine::PlayerPrefs::GetStore(), installed);
  EXPECT_EQ(installed->GetInt("ShakeCache", 1), 0);
  EXPECT_EQ(engine::PlayerPrefs::GetString("LanguageCache"), "span");
  engine::PlayerPrefs::DeleteKey("ShakeCache");
  EXPECT_FALSE(installed->HasKey("ShakeCache"));

  // A null store still leaves PlayerPrefs usable: the calls below work on a store without the
  // earlier LanguageCache.
  engine::PlayerPrefs::SetStore(nullptr);
  EXPECT_NE(&engine::PlayerPrefs::GetStore(), installed);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("LanguageCache"));
  engine::PlayerPrefs::SetInt("x", 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("x"), 1);
  engine::PlayerPrefs::DeleteAll();
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("x"));
}

}  // namespace

TEST(MemoryPreferenceStore, ASnapshotRestoresEveryValueAndOnlyAnObjectRestores) {
  engine::MemoryPreferenceStore original;
  original.SetInt("MaxMissionId", 3);
  original.SetString("LanguageCache", "thai");
  engine::MemoryPreferenceStore copy;
  // Shows that Restore replaces the contents and does not merge into them, since this key must be
  // gone afterwards.
  copy.SetInt("Stale", 1);
  ASSERT_TRUE(copy.Restore(original.Snapshot()));
  EXPECT_EQ(copy.GetInt("MaxMissionId"), 3);
  EXPECT_EQ(copy.GetString("LanguageCache"), "thai");
  EXPECT_FALSE(copy.HasKey("Stale"));
  // The first two inputs are complete JSON but not objects, and the third is cut off. Each must be
  // refused before the current values are touched.
  for (const char* bad : {"[1]", "7", "{", ""}) {
    EXPECT_FALSE(copy.Restore(bad)) << bad;
    EXPECT_EQ(copy.GetInt("MaxMissionId"), 3) << "a failed restore changed the store";
  }
}
