/*
 * Checks where the game looks for its content folder and in what order. The table test builds a
 * fresh tree for each case, with the working folder and GOBBLE_ASSETS set to match, and compares
 * the folder found with the expected winner. Both tests also check the list of places tried.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Paths.h"
#include "engine/platform/ScopedEnv.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::Paths;

// Four places the content can be; each case creates some of them and names the winner.
TEST(PathsTest, FindsTheContentInItsLookupOrder) {
  struct Case {
    const char* name;
    bool given, env, beside, share, working;
    const char* winner;  // "" when none is found
  };
  const std::vector<Case> cases = {
      {"the command line wins", true, true, true, true, true, "given"},
      {"then the environment", false, true, true, true, true, "env"},
      {"then beside the program", false, false, true, true, true, "game/bin/assets"},
      {"then the installed share folder", false, false, false, true, true, "game/share/gobble-galaxy/assets"},
      {"then the working folder", false, false, false, false, true, "assets"},
      {"nowhere", false, false, false, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const fs::path root = folder.Path();
    const fs::path cwd = fs::current_path();
    // One candidate is relative to the working folder, so the whole process has to move there for
    // the lookup.
    fs::current_path(root);
    auto make = [&](bool wanted, const fs::path& dir) {
      if (wanted) fs::create_directories(root / dir);
    };
    make(c.given, "given");
    make(c.env, "env");
    make(c.beside, "game/bin/assets");
    make(c.share, "game/share/gobble-galaxy/assets");
    make(c.working, "assets");
    // The program's folder exists in each case, even where no content lies beside it.
    fs::create_directories(root / "game/bin");
    // setenv copies the value, so the temporary path only has to outlive the constructor call.
    ScopedEnv env("GOBBLE_ASSETS", c.env ? (root / "env").c_str() : nullptr);

    auto lookup = Paths::FindAssets(c.given ? root / "given" : fs::path(), root / "game/bin/gobble");
    // A relative result has to be made absolute before the old working folder is restored.
    const fs::path found = lookup.found ? fs::absolute(*lookup.found) : fs::path();
    fs::current_path(cwd);
    if (*c.winner == '\0') {
      // With no folder given and the variable unset, those two sources add no entry, which leaves
      // three.
      EXPECT_FALSE(lookup.found);
      // The error names every place that was tried, in order.
      ASSERT_EQ(lookup.tried.size(), 3u);
      EXPECT_EQ(lookup.tried[0], root / "game/bin/assets");
      EXPECT_EQ(lookup.tried[1], root / "game/share/gobble-galaxy/assets");
      EXPECT_EQ(lookup.tried[2], root / "assets");
    } else {
      ASSERT_TRUE(lookup.found);
      EXPECT_EQ(fs::weakly_canonical(found), fs::weakly_canonical(root / c.winner));
    }
  }
}

TEST(PathsTest, AGivenFolderIsTheOnlyOneTried) {
  TempFolder folder;
  fs::create_directories(folder.Path() / "assets");
  // The variable names a real folder and content lies beside the program, yet neither may stand in
  // for the missing given folder.
  ScopedEnv env("GOBBLE_ASSETS", folder.Path().c_str());
  auto lookup = Paths::FindAssets(folder.Path() / "missing", folder.Path() / "gobble");
  EXPECT_FALSE(lookup.found);
  ASSERT_EQ(lookup.tried.size(), 1u);
  EXPECT_EQ(lookup.tried[0], folder.Path() / "missing");
}

}  // namespace
