// Record and replay: a simulated run recorded at the input queue plays back to the same
// states; a recording of other content is refused; an input taken out of a recording, or a
// key or focus change put in, is caught at the first checkpoint after it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ContentVersion.h"
#include "app/Replay.h"
#include "app/Simulation.h"
#include "engine/log/Log.h"
#include "support/TempFolder.h"

namespace {

std::string Assets() {
  const char* assets = std::getenv("GOBBLE_ASSETS");
  return assets ? assets : "assets";
}

std::vector<std::string> Lines(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void WriteLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  std::ofstream out(path);
  for (const auto& line : lines) out << line << "\n";
}

struct Outcome {
  int code = 0;
  std::string out;
  std::string err;
};

class ReplayTest : public ::testing::Test {
 protected:
  // One recording for the suite: 30 s of a simulated player, from the start screen's tap
  // through the lottery into play.
  static void SetUpTestSuite() {
    engine::Log::SetStderrEnabled(false);
    folder = new TempFolder;
    SimulationOptions options;
    options.seconds = 30;
    options.seed = 5;
    options.assetsDir = Assets();
    options.recordPath = (folder->Path() / "run.gg").string();
    Simulation::Run(options);
    engine::Log::SetStderrEnabled(true);
  }
  static void TearDownTestSuite() {
    delete folder;
    folder = nullptr;
  }

  static std::filesystem::path Recorded() { return folder->Path() / "run.gg"; }

  static Outcome Play(const std::filesystem::path& path) {
    ReplayOptions options;
    options.path = path.string();
    options.assetsDir = Assets();
    options.headless = true;
    std::ostringstream out, err;
    engine::Log::SetStderrEnabled(false);
    Outcome outcome;
    outcome.code = Replay::Run(options, out, err);
    engine::Log::SetStderrEnabled(true);
    outcome.out = out.str();
    outcome.err = err.str();
    return outcome;
  }

  static inline TempFolder* folder = nullptr;
};

TEST_F(ReplayTest, ARecordingReplaysToTheSameFinalState) {
  const auto lines = Lines(Recorded());
  ASSERT_GT(lines.size(), 100u) << "the run received no input";
  int checkpoints = 1;  // the end
  for (const auto& line : lines) checkpoints += line.find("\"hash\"") != std::string::npos;
  const std::string end = lines.back();
  const size_t digest = end.find("\"end\", \"");
  ASSERT_NE(digest, std::string::npos) << end;
  const std::string frames = end.substr(1, end.find(',') - 1);

  const Outcome replay = Play(Recorded());
  EXPECT_EQ(replay.code, 0) << replay.err;
  EXPECT_EQ(replay.err, "");
  EXPECT_NE(replay.out.find(frames + " frames, " + std::to_string(checkpoints) +
                            " checkpoints agreed, the final state matches (" + end.substr(digest + 8, 16) + ")"),
            std::string::npos)
      << replay.out << " / " << end;
}

TEST_F(ReplayTest, ARecordingOfOtherContentIsRefusedInOneLine) {
  auto lines = Lines(Recorded());
  const std::string content = ContentVersion::Hash(Assets()).value();
  const size_t at = lines[0].find(content);
  ASSERT_NE(at, std::string::npos);
  lines[0].replace(at, content.size(), "00000000000000aa");
  const auto other = folder->Path() / "other.gg";
  WriteLines(other, lines);

  const Outcome replay = Play(other);
  EXPECT_EQ(replay.code, 1);
  EXPECT_EQ(replay.out, "");
  EXPECT_EQ(replay.err, "gobble: " + other.string() + " was recorded with other content (00000000000000aa, this is " +
                            content + "): replay it with the assets it was made with (--assets DIR)\n");
}

// A press taken out of the recording leaves its release without effect, so the replay must
// part at the first checkpoint at or after the release and agree at the one before.
TEST_F(ReplayTest, AnInputTakenOutIsCaughtAtTheNextCheckpoint) {
  const auto lines = Lines(Recorded());
  std::vector<size_t> downs;
  for (size_t i = 1; i < lines.size() && downs.size() < 2; ++i)
    if (lines[i].find("\"down\"") != std::string::npos) downs.push_back(i);
  // The start screen's tap, then the lottery's pass button.
  ASSERT_EQ(downs.size(), 2u);
  for (size_t removed : downs) {
    SCOPED_TRACE(lines[removed]);
    size_t up = removed;
    while (up < lines.size() && lines[up].find("\"up\"") == std::string::npos) ++up;
    ASSERT_LT(up, lines.size());
    const long frame = std::stol(lines[up].substr(1));
    const long checkpoint = (frame + 29) / 30 * 30;
    auto cut = lines;
    cut.erase(cut.begin() + static_cast<long>(removed));
    const auto path = folder->Path() / "cut.gg";
    WriteLines(path, cut);

    const Outcome replay = Play(path);
    EXPECT_EQ(replay.code, 1);
    EXPECT_NE(replay.err.find("parted from " + path.string() + " at frame " + std::to_string(checkpoint) +
                              " (the states agreed at frame " + std::to_string(checkpoint - 30) + ")"),
              std::string::npos)
        << replay.err;
  }
}

// Keys and focus reach the game through the recording as the pointer does. Added in the middle
// of play, an Escape, or a window that loses the player and comes back, pauses the game and the
// replay parts at the checkpoint after it; a window that never comes back stops the replay.
TEST_F(ReplayTest, KeyAndFocusLinesAddedInPlayAreReplayed) {
  const auto lines = Lines(Recorded());
  const std::string last = lines.back().substr(1, lines.back().find(',') - 1);
  const struct {
    std::vector<std::string> added;
    std::string error;
  } cases[] = {
      {{"[601, \"key\", \"Escape\", true, false, 0]"}, "at frame 630 (the states agreed at frame 600)"},
      {{"[601, \"focus\", false]", "[602, \"later\"]", "[602, \"focus\", true]"},
       "at frame 630 (the states agreed at frame 600)"},
      {{"[601, \"focus\", false]"},
       "stopped at frame 602 of " + last + ": the game went to the background and the recording never brings it back"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.added.front());
    auto edited = lines;
    for (const std::string& line : c.added) {
      const long frame = std::stol(line.substr(1));
      auto at = edited.begin() + 1;
      while (at != edited.end() && std::stol(at->substr(1)) <= frame) ++at;
      edited.insert(at, line);
    }
    const auto path = folder->Path() / "added.gg";
    WriteLines(path, edited);

    const Outcome replay = Play(path);
    EXPECT_EQ(replay.code, 1);
    EXPECT_NE(replay.err.find(c.error), std::string::npos) << replay.err;
  }
}

}  // namespace
