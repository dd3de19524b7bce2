/*
 * Checks that links are handed to an external opener program as one untouched argument, and that
 * other text is refused. The fixture installs a small shell script as the opener; the script
 * writes down its arguments, and the tests wait for that record and compare it. The opener program
 * is static state, so it is set back after each test. A record has to be deleted before the next
 * link is opened.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/platform/UrlOpener.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::UrlOpener;

// An opener that records its arguments: the count, then one argument per line, written to a
// temporary file and renamed so the test never reads half a record.
class RecordingOpener : public ::testing::Test {
 protected:
  void SetUp() override {
    script = folder.Path() / "opener.sh";
    record = folder.Path() / "args.txt";
    // The stream is a temporary that closes at the end of the statement; a script still open for
    // writing could not be executed.
    std::ofstream(script) << "#!/bin/sh\n"
                          << "out='" << record.string() << "'\n"
                          << "printf '%s\\n' \"$#\" > \"$out.part\"\n"
                          << "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out.part\"; done\n"
                          << "mv \"$out.part\" \"$out\"\n";
    ::chmod(script.c_str(), 0755);
    UrlOpener::SetOpenerProgram(script.string());
  }
  void TearDown() override { UrlOpener::SetOpenerProgram(""); }

  // The opener runs detached; wait (without a deadline assertion) for its record.
  std::vector<std::string> RecordedArgs() {
    // Waits at most about ten seconds. If no record appears the stream fails to open and the
    // result is empty, so the caller's comparison fails.
    for (int i = 0; i < 1000 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(record);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  TempFolder folder;
  fs::path script, record;
};

TEST_F(RecordingOpener, UrlWithShellCharactersArrivesAsExactlyOneArgument) {
  // Spaces, quotes, semicolons, substitutions and pipes would be split or run if the text passed
  // through a shell.
  const std::string urls[] = {
      "https://example.com/a b?q='x'&r=\"y\"; touch pwned",
      "https://play.google.com/store/apps/details?id=com.gobble $(id) `id` | cat",
  };
  for (const auto& url : urls) {
    // A record left from the previous link would be read at once in place of the new one.
    fs::remove(record);
    ASSERT_TRUE(UrlOpener::Open(url));
    EXPECT_EQ(RecordedArgs(), (std::vector<std::string>{"1", url}));
  }
  // A shell running the part after the semicolon would have created this file.
  EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
}

TEST_F(RecordingOpener, RejectsTextThatIsNoWebOrMailLinkWithoutStartingTheOpener) {
  const std::string rejected[] = {"",
                                  std::string("https://a\0b", 11),
                                  "--help",
                                  "-x",
                                  "file:///etc/passwd",
                                  "FILE:///etc/shadow",
                                  "javascript:alert(1)",
                                  "smb://host/share",
                                  "gobble-helper:run",
                                  "/etc/passwd",
                                  "example.com/page",
                                  "ht tp://example.com",
                                  ":no-scheme"};
  for (const auto& text : rejected) EXPECT_FALSE(UrlOpener::Open(text)) << text;
  // A wrongly started opener runs detached and needs a moment before its record would show.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(fs::exists(record));
}

TEST_F(RecordingOpener, OpensWebAndMailLinksInAnyLetterCase) {
  // The record must equal the input, so letter case is ignored for the check but not changed in
  // what is passed on.
  for (const std::string url :
       {"https://example.com/rate", "HTTP://example.com", "mailto:support@example.com?subject=Hi", "MailTo:a@b.c"}) {
    fs::remove(record);
    ASSERT_TRUE(UrlOpener::Open(url)) << url;
    EXPECT_EQ(RecordedArgs(), (std::vector<std::string>{"1", url}));
  }
}

TEST(UrlOpener, ReportsAnOpenerThatCannotStart) {
  TempFolder folder;
  const fs::path notExecutable = folder.Path() / "plain.txt";
  std::ofstream(notExecutable) << "not a program";
  // Covers both a program that does not exist and a file without execute permission; each must
  // come back as a false result.
  for (const std::string& program : std::vector<std::string>{"/nonexistent/xdg-open", notExecutable.string()}) {
    UrlOpener::SetOpenerProgram(program);
    EXPECT_FALSE(UrlOpener::Open("https://example.com")) << program;
  }
  // An empty name selects the default program again, also for later tests.
  UrlOpener::SetOpenerProgram("");
  EXPECT_EQ(UrlOpener::OpenerProgram(), "xdg-open");
}

}  // namespace
