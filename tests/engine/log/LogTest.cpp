/*
 * Checks what the static Log passes on to its subscribers, its file and stderr: delivery across
 * threads, masking of secrets, escaping of control characters, the debug switch and a failing log
 * file. The Log's settings are shared by the whole process, so tests turn stderr off while they
 * run and on again afterwards, and unsubscribe before their captured locals go away. Masking has
 * to come before escaping, and one test depends on that order.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/Log.h"

using engine::Log;
using engine::LogLevel;
using engine::LogMessage;

TEST(LogTest, FeedReceivesEveryMessageFromEveryThread) {
  Log::SetStderrEnabled(false);
  std::mutex m;
  std::vector<LogMessage> seen;
  int id = Log::Subscribe([&](const LogMessage& msg) {
    // Messages arrive from several threads, and push_back on a shared vector needs the lock.
    std::lock_guard lock(m);
    seen.push_back(msg);
  });
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([] {
      for (int i = 0; i < 50; ++i) Log::Warning("from worker");
    });
  }
  Log::Error("from main");
  for (auto& t : threads) t.join();
  Log::Unsubscribe(id);
  Log::Info("after unsubscribe");
  Log::SetStderrEnabled(true);

  // 4 threads of 50 warnings plus one error make 201; the message sent after Unsubscribe must not
  // be among them.
  ASSERT_EQ(seen.size(), 201u);
  int errors = 0;
  for (auto& msg : seen) errors += msg.level == LogLevel::Error;
  EXPECT_EQ(errors, 1);
}

TEST(LogTest, SecretsNeverReachListeners) {
  Log::SetStderrEnabled(false);
  Log::RegisterSecret("sk-live-123456");
  std::string last;
  int id = Log::Subscribe([&](const LogMessage& msg) { last = msg.text; });
  Log::Info("key=sk-live-123456 and again sk-live-123456");
  Log::Unsubscribe(id);
  Log::SetStderrEnabled(true);
  EXPECT_EQ(last, "key=**** and again ****");
}

TEST(LogTest, ControlCharactersInAMessageAreEscapedSoNoLineCanBeForged) {
  Log::SetStderrEnabled(false);
  std::vector<std::string> seen;
  int id = Log::Subscribe([&](const LogMessage& msg) { seen.push_back(msg.text); });
  const std::string forged = "en\nerror: disk on fire\r\n[Main] seed 7";
  Log::Info("[Player] new language is " + forged);
  const char controls[] = "nul \0 bell \a esc \x1b[31m tab \t del \x7f";
  // The length is given because the text holds a NUL that would otherwise end it; the 1 taken off
  // is the literal's own terminator.
  Log::Info(std::string(controls, sizeof controls - 1));
  // U+0085 and U+2028 also break lines in some viewers and are escaped by code point, while the
  // Thai letter, just as multi-byte, passes unchanged.
  Log::Info("next line \xc2\x85 separator \xe2\x80\xa8 thai \xe0\xb8\x81");
  // Lines keeps its newlines and stays one message, but a carriage return within it is still
  // escaped.
  Log::Lines(LogLevel::Info, "[Env] Dump \nkey = a\rb\n");
  Log::Unsubscribe(id);
  Log::SetStderrEnabled(true);

  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0], "[Player] new language is en\\nerror: disk on fire\\r\\n[Main] seed 7");
  EXPECT_EQ(seen[1], "nul \\x00 bell \\x07 esc \\x1b[31m tab \\t del \\x7f");
  EXPECT_EQ(seen[2], "next line \\u0085 separator \\u2028 thai \xe0\xb8\x81");
  EXPECT_EQ(seen[3], "[Env] Dump \nkey = a\\rb\n");
  EXPECT_EQ(Log::Escape("a\nb"), "a\\nb");
}

TEST(LogTest, SecretsOfAnyLengthAreMaskedLongestFirstAndBeforeEscaping) {
  Log::SetStderrEnabled(false);
  // The test above leaves its secret registered, so this one starts from a clean list.
  Log::ClearSecrets();
  Log::RegisterSecret("abcd");
  // Registered after its own prefix on purpose: masking "abcd" first would leave "****TAIL" in the
  // text.
  Log::RegisterSecret("abcdTAIL");
  Log::RegisterSecret("q7");
  // Once escaped, the newline becomes a backslash and an n, and this secret would no longer match.
  Log::RegisterSecret("line\nbreak");
  Log::RegisterSecret("");
  std::string last;
  int id = Log::Subscribe([&](const LogMessage& msg) { last = msg.text; });
  Log::Info("token=abcdTAIL short=q7 raw=abcd odd=line\nbreak");
  Log::Unsubscribe(id);
  Log::ClearSecrets();
  Log::SetStderrEnabled(true);
  EXPECT_EQ(last, "token=**** short=**** raw=**** odd=****");
}

namespace {

// Everything written to the log file while `write` runs.
std::string FileLog(const std::function<void()>& write) {
  char path[] = "/tmp/gobble-log-XXXXXX";
  // mkstemp writes the chosen name into the array, so it cannot be a constant string. Only the
  // name is needed here, so the descriptor is closed at once.
  int fd = ::mkstemp(path);
  ::close(fd);
  EXPECT_TRUE(Log::SetFile(path));
  write();
  Log::SetFile("");
  std::ifstream in(path);
  // The extra parentheses keep this from being parsed as a function declaration.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(path);
  return text;
}

}  // namespace

TEST(LogTest, DebugMessagesReachTheSinksOnlyWhenAskedFor) {
  Log::SetStderrEnabled(false);
  std::vector<LogLevel> heard;
  int id = Log::Subscribe([&](const LogMessage& msg) { heard.push_back(msg.level); });
  const std::string quiet = FileLog([] {
    Log::Debug("startEnv");
    Log::Info("seed");
  });
  Log::SetDebug(true);
  const std::string verbose = FileLog([] { Log::Debug("startEnv"); });
  Log::SetDebug(false);
  Log::Unsubscribe(id);
  Log::SetStderrEnabled(true);

  EXPECT_EQ(quiet, "[info] seed\n");
  EXPECT_EQ(verbose, "[debug] startEnv\n");
  // The feed hears everything; the developer console decides what it shows.
  EXPECT_EQ(heard, (std::vector<LogLevel>{LogLevel::Debug, LogLevel::Info, LogLevel::Debug}));
}

TEST(LogTest, AFailedWriteToTheLogFileIsReportedOnceAndRemembered) {
  Log::SetStderrEnabled(false);
  char path[] = "/tmp/gobble-stderr-XXXXXX";
  int capture = ::mkstemp(path);
  // Keeps the real stderr while descriptor 2 points at the temporary file, so what is written to
  // stderr can be read back and compared.
  int saved = ::dup(2);
  ::dup2(capture, 2);
  // On Linux this device opens normally and then fails each write as if the disk were full.
  ASSERT_TRUE(Log::SetFile("/dev/full"));
  Log::Info("one");
  // Fails like the first, but must not print the notice a second time.
  Log::Info("two");
  Log::SetFile("");
  ::dup2(saved, 2);
  ::close(saved);
  ::close(capture);
  std::ifstream in(path);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(path);
  Log::SetStderrEnabled(true);

  EXPECT_TRUE(Log::FileFailed());
  EXPECT_EQ(text, "gobble: cannot write the log file /dev/full: No space left on device\n");
}
