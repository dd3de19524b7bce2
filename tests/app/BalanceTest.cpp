// `gobble balance` as a designer runs it: the program itself, with worker processes, on
// the shipped content against a copy with doubled waves.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "app/Balance.h"
#include "app/WorkerPool.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Games for each content folder; with two folders the report covers twice as many.
constexpr int kGames = 3;
constexpr const char* kSeconds = "30";

std::string Assets() {
  const char* assets = std::getenv("GOBBLE_ASSETS");
  return fs::absolute(assets ? assets : "assets").string();
}

// Read in binary so that the image signature arrives unchanged. A file that cannot be opened gives
// an empty string, which the callers' checks then catch.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the program once in a single worker process and hands back its exit code and output.
WorkerResult RunGobble(const std::vector<std::string>& args) {
  WorkerResult result;
  WorkerPool(GOBBLE_PROGRAM, 1).Run({args}, [&](size_t, const WorkerResult& r) {
    result = r;
    return true;
  });
  return result;
}

// Sets the value of one option row ({"id": 3007, "value": 12}) in the definition text.
std::string SetOption(std::string metadata, int id, int value) {
  // The comma in the search text keeps an id from matching a longer one that starts with the same
  // digits. The value taken is the first one after the id, so it has to follow the id in its row.
  const size_t row = metadata.find("\"id\": " + std::to_string(id) + ",");
  const size_t at = row == std::string::npos ? row : metadata.find("\"value\": ", row);
  EXPECT_NE(at, std::string::npos) << "no option row " << id;
  if (at == std::string::npos) return metadata;
  // Skips the nine characters of "value": with its quotes, colon and space. The number then runs
  // up to the first character that is neither a digit nor a point, so 12 and 12.5 are both
  // replaced whole.
  const size_t digits = at + 9;
  const size_t end = metadata.find_first_not_of("0123456789.", digits);
  return metadata.replace(digits, end - digits, std::to_string(value));
}

// Every src="..." and href="..." of a page.
std::set<std::string> References(const std::string& html) {
  std::set<std::string> found;
  // The leading space keeps longer attribute names, such as data-src, from matching.
  for (const std::string attribute : {" src=\"", " href=\""}) {
    for (size_t at = html.find(attribute); at != std::string::npos; at = html.find(attribute, at + 1)) {
      const size_t start = at + attribute.size();
      found.insert(html.substr(start, html.find('"', start) - start));
    }
  }
  return found;
}

// A copy of the content whose waves come three times as often with twice the aliens, so
// that even a short run plays differently.
fs::path BusierWaves(const fs::path& into) {
  fs::copy(Assets(), into, fs::copy_options::recursive);
  const fs::path metadata = into / "Config" / "metadata.json";
  // Both values are fixed numbers, not multiples of what the file holds, so a change to the
  // shipped waves also changes how much busier this copy is.
  const std::string busier = SetOption(SetOption(Read(metadata), 3006, 10), 3007, 24);
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the program reads it.
  std::ofstream(metadata, std::ios::binary | std::ios::trunc) << busier;
  return into;
}

TEST(BalanceTest, ThreeGamesWriteEveryFileAndAgreeWithSeparateSimulations) {
  TempFolder folder;
  const fs::path out = folder.Path() / "report";
  const fs::path against = BusierWaves(folder.Path() / "waves");
  const WorkerResult balance =
      RunGobble({"balance", "--games", std::to_string(kGames), "--seconds", kSeconds, "--jobs", "3", "--assets",
                 Assets(), "--against", against.string(), "--out", out.string()});
  ASSERT_EQ(balance.exitCode, 0) << balance.err;
  // Progress goes to the error stream and counts the games of both folders, so it ends at 6/6.
  EXPECT_NE(balance.err.find(std::to_string(2 * kGames) + "/" + std::to_string(2 * kGames) + " games"),
            std::string::npos)
      << "no progress shown: " << balance.err;

  for (const char* file : {"report.html", "summary.json", "level.png", "missions.png", "deaths.png", "scores.png",
                           "props.png", "ads.png"}) {
    SCOPED_TRACE(file);
    const std::string bytes = Read(out / file);
    ASSERT_FALSE(bytes.empty());
    if (fs::path(file).extension() == ".png") {
      // The eight bytes that every PNG file starts with.
      EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
    }
  }

  const json summary = json::parse(Read(out / "summary.json"));
  // The folder given by --assets comes first, the one given by --against second.
  ASSERT_EQ(summary.at("sets").size(), 2u);
  const json& shipped = summary["sets"][0];
  ASSERT_EQ(shipped.at("runs").size(), static_cast<size_t>(kGames));
  for (int seed = 1; seed <= kGames; ++seed) {
    SCOPED_TRACE(seed);
    const WorkerResult alone = RunGobble(
        {"simulate", "--details", "--seconds", kSeconds, "--seed", std::to_string(seed), "--assets", Assets()});
    ASSERT_EQ(alone.exitCode, 0) << alone.err;
    // Three jobs may finish in any order, yet the runs must be listed by seed, so seed 1 is at
    // index 0. Comparing parsed JSON ignores differences in layout.
    EXPECT_EQ(shipped["runs"][static_cast<size_t>(seed - 1)], json::parse(alone.out));
  }
  const json& busier = summary["sets"][1];
  EXPECT_NE(busier.at("content"), shipped.at("content"));
  EXPECT_EQ(busier.at("runs").size(), static_cast<size_t>(kGames));
  // Guards against both sets having been played on the same content.
  EXPECT_NE(busier["runs"], shipped["runs"]) << "the busier waves changed nothing";
  EXPECT_EQ(shipped.at("stats").at("runs"), kGames);

  // Opens anywhere: no script at all, and every reference a file beside the page.
  const std::string html = Read(out / "report.html");
  EXPECT_EQ(html.find("<script"), std::string::npos);
  EXPECT_EQ(html.find("url("), std::string::npos);
  EXPECT_EQ(html.find("@import"), std::string::npos);
  const std::set<std::string> referenced = References(html);
  // Seven is the number of files checked above without the page itself.
  EXPECT_GE(referenced.size(), 7u);
  for (const std::string& name : referenced) {
    SCOPED_TRACE(name);
    // None of these characters may appear, which rules out folders, schemes such as http:, queries
    // and fragments; what remains is a bare file name.
    EXPECT_EQ(name.find_first_of("/\\:?#"), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(out / name));
  }
  EXPECT_NE(html.find("waves"), std::string::npos) << "the second folder is not named";
}

TEST(BalanceTest, AFailingSimulationFailsTheRunNamingItsSeed) {
  TempFolder folder;
  const fs::path broken = folder.Path() / "broken";
  fs::copy(Assets(), broken, fs::copy_options::recursive);
  // Still valid JSON, but not content that a simulation can load.
  std::ofstream(broken / "Config" / "metadata.json", std::ios::trunc) << "{\"aliens\": 7}";
  BalanceOptions options;
  options.games = 2;
  options.seconds = 5;
  options.jobs = 2;
  options.assetsDir = broken.string();
  options.outDir = (folder.Path() / "report").string();
  options.program = GOBBLE_PROGRAM;
  std::ostringstream out, err;
  std::FILE* progress = std::tmpfile();
  // Run is called in this process, while the simulations are still workers started from
  // options.program. With two jobs either seed may fail first, so the check below leaves the
  // number out of the text it looks for.
  EXPECT_EQ(Balance::Run(options, out, err, progress), 1);
  std::fclose(progress);
  EXPECT_NE(err.str().find("the simulation of seed "), std::string::npos) << err.str();
  EXPECT_NE(err.str().find(" on " + broken.string() + " failed (exit 1)"), std::string::npos) << err.str();
  // A failed run must not leave behind a page that looks finished.
  EXPECT_FALSE(fs::exists(folder.Path() / "report" / "report.html"));
}

TEST(BalanceTest, GamesAndSeedsThatDisagreeAreAMistakeOfTheCommandLine) {
  BalanceOptions options;
  options.games = 5;
  options.seeds = "1-10";
  options.outDir = "unused";
  std::ostringstream out, err;
  // Both ends of a seed range count, so 1-10 means ten seeds against five games. A mistake in the
  // options returns 2, where a failed simulation returns 1.
  EXPECT_EQ(Balance::Run(options, out, err, stderr), 2);
  EXPECT_EQ(err.str(), "gobble: --games 5 and --seeds 1-10 (10 seeds) disagree; give one of them\n");
  // A range that runs backwards, one that is not numeric, one without its first number, and an
  // empty text.
  for (const char* bad : {"10-1", "a-b", "-3", ""}) {
    uint64_t first = 0, last = 0;
    EXPECT_FALSE(Balance::ParseSeeds(bad, first, last)) << bad;
  }
  uint64_t first = 0, last = 0;
  ASSERT_TRUE(Balance::ParseSeeds("4-9", first, last));
  EXPECT_EQ(first, 4u);
  EXPECT_EQ(last, 9u);
}

}  // namespace
