/*
 * Checks a preference store that keeps values in memory and writes them to a JSON file in the
 * background. Most tests prepare a folder, open a store on it, change values and then inspect the
 * files directly. Save() is called before looking at the disk while a store is open; elsewhere a
 * block ends the store first. The cases cover damaged files, unreadable paths, failed writes,
 * leftover temporary files, read-only use and processes killed while writing. A damaged file is
 * moved aside, while a path that cannot be read is left alone and changes stay in memory.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/JsonReader.h"
#include "engine/prefs/JsonFilePreferenceStore.h"
#include "support/LogRecorder.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::JsonFilePreferenceStore;

// Binary mode keeps the bytes exact for comparison; a file that cannot be opened reads as an empty
// string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The temporary stream closes at the end of the statement, so the text is on disk before a store
// opens the file.
void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::vector<fs::path> FilesIn(const fs::path& dir) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path());
  return files;
}

TEST(JsonFilePreferenceStore, ValuesSurviveIntoANewInstanceAndMissingFoldersAreCreated) {
  TempFolder folder;
  const fs::path path = folder.Path() / "deep" / "er" / "prefs.json";
  {
    // Save() is not called here, so the end of this block has to bring the changes to disk before
    // the file is opened again.
    JsonFilePreferenceStore store(path);
    store.SetInt("MaxScoreCache", 4200);
    store.SetString("LanguageCache", "vietn");
    // Quotes, a line break and a Thai letter have to survive escaping and UTF-8 encoding.
    store.SetString("Quote", "a \"b\"\n\u0e01");
    store.SetInt("Gone", 1);
    store.DeleteKey("Gone");
  }
  EXPECT_TRUE(fs::exists(path));
  JsonFilePreferenceStore reopened(path);
  EXPECT_EQ(reopened.GetInt("MaxScoreCache"), 4200);
  EXPECT_EQ(reopened.GetString("LanguageCache"), "vietn");
  EXPECT_EQ(reopened.GetString("Quote"), "a \"b\"\n\u0e01");
  EXPECT_FALSE(reopened.HasKey("Gone"));
  // Only the file itself: no temporaries stay behind.
  EXPECT_EQ(FilesIn(path.parent_path()).size(), 1u);
}

TEST(JsonFilePreferenceStore, ValuesOfOtherKindsInTheFileAreKeptOnRewrite) {
  TempFolder folder;
  const fs::path path = folder.Path() / "prefs.json";
  WriteFile(path, R"({"ratio": 0.5, "flag": true, "big": 9999999999, "list": [1, 2]})");
  JsonFilePreferenceStore store(path);
  // A fraction is not an integer, and 9999999999 is above the 32-bit maximum of 2147483647, so
  // both reads give the default instead of a rounded or cut value.
  EXPECT_EQ(store.GetInt("ratio", -1), -1);
  EXPECT_EQ(store.GetInt("big", -1), -1);
  store.SetInt("new", 1);
  ASSERT_TRUE(store.Save());
  auto json = nlohmann::json::parse(ReadFile(path));
  EXPECT_EQ(json["ratio"], 0.5);
  EXPECT_EQ(json["flag"], true);
  EXPECT_EQ(json["big"], 9999999999LL);
  EXPECT_EQ(json["list"], nlohmann::json::array({1, 2}));
  EXPECT_EQ(json["new"], 1);
}

// Each write replaces the file (a new inode): setting what is already stored must not.
TEST(JsonFilePreferenceStore, SettingTheStoredValueAgainWritesNothing) {
  TempFolder folder;
  const fs::path path = folder.Path() / "prefs.json";
  WriteFile(path, R"({"width": 450, "name": "a", "ratio": 2.0})");
  JsonFilePreferenceStore store(path);
  // Saves before looking, so that a change still waiting to be written cannot show up later as a
  // new inode.
  auto inode = [&path, &store] {
    EXPECT_TRUE(store.Save());
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    return st.st_ino;
  };
  const auto before = inode();
  store.SetInt("width", 450);
  store.SetString("name", "a");
  EXPECT_EQ(inode(), before);
  // A change of kind is a change: 2.0 is no integer.
  store.SetInt("ratio", 2);
  EXPECT_NE(inode(), before);
  // The kind change has already replaced the file, so the next comparison needs a new starting
  // point.
  const auto after = inode();
  store.SetInt("width", 451);
  EXPECT_NE(inode(), after);
  EXPECT_EQ(nlohmann::json::parse(ReadFile(path)), nlohmann::json::parse(R"({"width": 451, "name": "a", "ratio": 2})"));
}

// Writes run behind the game: a failure shows in Persists() without waiting, and Save()
// tries again with what memory holds.
TEST(JsonFilePreferenceStore, AFailedWriteIsReportedAndSaveWritesItOnceTheFolderIsBack) {
  TempFolder folder;
  const fs::path dir = folder.Path() / "data";
  const fs::path path = dir / "prefs.json";
  JsonFilePreferenceStore store(path);
  store.SetInt("Level", 1);
  ASSERT_TRUE(store.Save());
  EXPECT_TRUE(store.Persists());

  LogRecorder log;
  // A plain file in place of the folder makes writing fail for root too, which removing
  // permissions would not.
  fs::remove_all(dir);
  WriteFile(dir, "a file where the folder was");
  store.SetInt("Level", 2);
  store.SetString("LanguageCache", "thai");
  EXPECT_FALSE(store.Save());
  EXPECT_FALSE(store.Persists());
  // Other messages may be logged as well; one error that names the file is enough.
  bool reported = false;
  for (const auto& message : log.Messages()) {
    reported |= message.level == engine::LogLevel::Error && message.text.find(path.string()) != std::string::npos;
  }
  EXPECT_TRUE(reported);

  // This only clears the way: the folder is still missing, and Save() has to create it before it
  // writes both changes held in memory.
  fs::remove(dir);
  EXPECT_TRUE(store.Save());
  EXPECT_TRUE(store.Persists());
  EXPECT_EQ(nlohmann::json::parse(ReadFile(path)), nlohmann::json::parse(R"({"Level": 2, "LanguageCache": "thai"})"));
}

struct CorruptCase {
  // Becomes part of the test name, so it may hold only letters, digits and underscores.
  const char* name;
  std::string content;
};

class CorruptFile : public ::testing::TestWithParam<CorruptCase> {};

TEST_P(CorruptFile, IsMovedAsideWithItsContentAndTheStoreStartsEmpty) {
  TempFolder folder;
  const fs::path path = folder.Path() / "prefs.json";
  WriteFile(path, GetParam().content);
  LogRecorder log;
  JsonFilePreferenceStore store(path);
  // Taken right after opening, so that only messages from loading are counted.
  const std::vector<std::string> warnings = log.Lines(engine::LogLevel::Warning);

  EXPECT_FALSE(store.HasKey("AudioCache"));
  EXPECT_FALSE(fs::exists(path));
  auto files = FilesIn(folder.Path());
  // Has to stop the test on failure, since the lines below read files[0].
  ASSERT_EQ(files.size(), 1u);
  const std::string aside = files[0].filename().string();
  // rfind with position 0 tests for a prefix; the rest of the name varies and is not checked.
  EXPECT_EQ(aside.rfind("prefs.json.corrupt-", 0), 0u) << aside;
  EXPECT_EQ(ReadFile(files[0]), GetParam().content);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find(path.string()), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find(files[0].string()), std::string::npos) << warnings[0];

  // The old name is free after the move, so the store can write there while the copy set aside
  // keeps its bytes.
  store.SetInt("AudioCache", 0);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(nlohmann::json::parse(ReadFile(path))["AudioCache"], 0);
  EXPECT_EQ(ReadFile(files[0]), GetParam().content);
}

// Valid JSON, but every walk over its tree (the write-back at start-up) would run out of stack.
std::string DeeplyNested(size_t levels) {
  // The surrounding object adds a level: kMaxDepth arrays make kMaxDepth + 1 levels, the smallest
  // depth that is refused.
  return R"({"LanguageCache": "en", "deep": )" + std::string(levels, '[') + std::string(levels, ']') + "}";
}

std::string PastTheSizeLimit() {
  std::string text = R"({"LanguageCache": ")";
  // The value alone fills the whole allowance, so the key and the punctuation push the file over
  // it.
  text.append(engine::JsonReader::kMaxBytes, 'a');
  return text + "\"}";
}

// NotAnObject is well-formed JSON: parsing is not enough, the top level has to be an object.
const CorruptCase kCorruptCases[] = {
    {"Torn", R"({"LanguageCache": "th)"},
    {"Empty", ""},
    {"NotAnObject", R"(["LanguageCache", "thai"])"},
    {"Binary", "\x01\x02\xff\xfe"},
    {"NumberBeyondDouble", R"({"MaxScoreCache": 1e999})"},
    {"DeeplyNested", DeeplyNested(60000)},
    {"JustPastTheDepthLimit", DeeplyNested(engine::JsonReader::kMaxDepth)},
    {"PastTheSizeLimit", PastTheSizeLimit()},
};

INSTANTIATE_TEST_SUITE_P(Cases, CorruptFile, ::testing::ValuesIn(kCorruptCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(JsonFilePreferenceStore, NestingUpToTheLimitIsReadAndWrittenBack) {
  TempFolder folder;
  const fs::path path = folder.Path() / "prefs.json";
  // The object itself is the first level.
  const size_t inner = engine::JsonReader::kMaxDepth - 1;
  // With a limit of 256 this is 255 arrays inside one object, the deepest file that is accepted.
  WriteFile(path, R"({"deep": )" + std::string(inner, '[') + std::string(inner, ']') + "}");
  JsonFilePreferenceStore store(path);
  EXPECT_TRUE(store.HasKey("deep"));
  // The change forces a rewrite, so the nested value is written out as well as read.
  store.SetInt("AudioCache", 1);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(nlohmann::json::parse(ReadFile(path))["AudioCache"], 1);
  EXPECT_EQ(FilesIn(folder.Path()).size(), 1u);
}

// What stands at prefs.json when it exists but cannot be read as a file. Each is left exactly
// as it was, and the game runs on with its preferences in memory.
struct UnreadableCase {
  const char* name;
  std::function<void(const fs::path&)> make;
  // True where the case relies on permission bits, which do not hold root back.
  bool needsNonRoot;
};

class UnreadableFile : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableFile, IsNeverReadNorWrittenOverAndChangesStayInMemory) {
  if (GetParam().needsNonRoot && ::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  TempFolder folder;
  const fs::path path = folder.Path() / "prefs.json";
  GetParam().make(path);
  // Looks at the entry itself without following links, so a link replaced by a regular file would
  // be noticed.
  const auto before = fs::symlink_status(path).type();
  LogRecorder log;
  {
    // The store ends inside this block, so anything its destructor writes or logs is included in
    // the checks below.
    JsonFilePreferenceStore store(path);
    EXPECT_FALSE(store.IsWritable());
    EXPECT_FALSE(store.HasKey("LanguageCache"));
    store.SetString("LanguageCache", "thai");
    store.SetInt("MaxScoreCache", 900);
    EXPECT_EQ(store.GetString("LanguageCache"), "thai");
    EXPECT_FALSE(store.Save());
  }
  std::vector<std::string> errors;
  for (const auto& message : log.Messages()) {
    // Counts warnings and anything more severe; the whole run, failed Save() included, may produce
    // just one.
    if (message.level >= engine::LogLevel::Warning) errors.push_back(message.text);
  }
  ::chmod(path.c_str(), 0600);

  EXPECT_EQ(fs::symlink_status(path).type(), before);
  ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors.back());
  EXPECT_NE(errors[0].find(path.string()), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("in memory"), std::string::npos) << errors[0];
  // Nothing was set aside and no temporary file stayed behind.
  EXPECT_EQ(FilesIn(folder.Path()).size(), 1u);
}

// Opening a fifo for reading can block until a writer comes, /dev/zero never ends, and a link to
// its own name cannot be resolved. The store has to notice these before it tries to read.
const UnreadableCase kUnreadableCases[] = {
    {"Folder", [](const fs::path& p) { fs::create_directory(p); }, false},
    {"Fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, false},
    {"SymlinkToADevice", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, false},
    {"SymlinkLoop", [](const fs::path& p) { fs::create_symlink(p.filename(), p); }, false},
    {"NoPermission",
     [](const fs::path& p) {
       // The content is valid, so only the missing permission can make this case fail.
       WriteFile(p, R"({"MaxScoreCache": 123456})");
       fs::permissions(p, fs::perms::none);
     },
     true},
};

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableFile, ::testing::ValuesIn(kUnreadableCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(JsonFilePreferenceStore, OnlyTemporaryFilesOfEndedProcessesAreRemoved) {
  TempFolder folder;
  const fs::path path = folder.Path() / "prefs.json";
  pid_t ended = ::fork();
  ASSERT_GE(ended, 0);
  // _exit leaves at once without running the test framework's exit handlers. Once the child has
  // been waited for, its id stands for an ended process.
  if (ended == 0) ::_exit(0);
  ::waitpid(ended, nullptr, 0);
  const pid_t running = ::getppid();  // the test runner's parent outlives this test
  const fs::path left = folder.Path() / ("prefs.json.tmp-" + std::to_string(ended) + "-a1B2c3");
  const fs::path writing = folder.Path() / ("prefs.json.tmp-" + std::to_string(running) + "-d4E5f6");
  const fs::path fresh = folder.Path() / "prefs.json.tmp-Q7r8S9";  // an older game's name
  const fs::path old = folder.Path() / "prefs.json.tmp-T1u2V3";
  for (const auto& file : {left, writing, fresh, old}) WriteFile(file, "{");
  // These names carry no process id, so age decides: the hour-old file goes and the one just
  // written stays.
  fs::last_write_time(old, fs::file_time_type::clock::now() - std::chrono::hours(1));

  JsonFilePreferenceStore store(path);
  store.SetInt("AudioCache", 1);
  ASSERT_TRUE(store.Save());
  EXPECT_FALSE(fs::exists(left));
  EXPECT_TRUE(fs::exists(writing));
  EXPECT_TRUE(fs::exists(fresh));
  EXPECT_FALSE(fs::exists(old));
  // This process's own writes carry its id and leave nothing behind.
  for (const auto& file : FilesIn(folder.Path())) {
    // npos here means that the name does not start with this process's own prefix.
    EXPECT_EQ(file.filename().string().rfind(JsonFilePreferenceStore::TemporaryPrefix(path), 0), std::string::npos);
  }
}

TEST(JsonFilePreferenceStore, ReadOnlyStoreReadsTheFileAndNeverTouchesTheFolder) {
  TempFolder folder;
  const fs::path path = folder.Path() / "prefs.json";
  // The id is far above those Linux hands out, so it names no running process; a store with write
  // access would count this file as a leftover.
  const fs::path temporary = folder.Path() / "prefs.json.tmp-999999999-x1y2z3";
  WriteFile(path, R"({"LanguageCache": "rus"})");
  WriteFile(temporary, "{");
  {
    JsonFilePreferenceStore store(path, JsonFilePreferenceStore::Access::ReadOnly);
    EXPECT_EQ(store.GetString("LanguageCache"), "rus");
    store.SetString("LanguageCache", "thai");
    EXPECT_EQ(store.GetString("LanguageCache"), "thai");
    EXPECT_FALSE(store.Save());
  }
  // Read after the store has ended, so a write from its destructor would show here too.
  EXPECT_EQ(ReadFile(path), R"({"LanguageCache": "rus"})");
  EXPECT_TRUE(fs::exists(temporary));

  // A broken file is not the read-only store's to set aside.
  WriteFile(path, "{broken");
  { JsonFilePreferenceStore store(path, JsonFilePreferenceStore::Access::ReadOnly); }
  EXPECT_EQ(ReadFile(path), "{broken");
  // Just the broken file and the temporary one: nothing was moved, added or removed.
  EXPECT_EQ(FilesIn(folder.Path()).size(), 2u);
}

TEST(JsonFilePreferenceStore, SecondCorruptionInTheSameSecondKeepsTheFirstCopy) {
  TempFolder folder;
  const fs::path path = folder.Path() / "prefs.json";
  WriteFile(path, "first");
  { JsonFilePreferenceStore store(path); }
  // The second move follows at once, so a name built from the second alone would collide and lose
  // "first".
  WriteFile(path, "second");
  { JsonFilePreferenceStore store(path); }
  std::vector<std::string> contents;
  for (const auto& file : FilesIn(folder.Path())) contents.push_back(ReadFile(file));
  // Directory order is unspecified, so the contents are sorted before comparing.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
}

// The child rewrites one large value as fast as it can; whenever it is killed the file on
// disk must still be a complete JSON object holding one whole value.
TEST(JsonFilePreferenceStore, KilledWriterNeverLeavesATornFile) {
  TempFolder folder;
  const fs::path path = folder.Path() / "prefs.json";
  // Large enough for a write to take some time, which gives the kill a chance to land in the
  // middle of one.
  constexpr size_t kValueSize = 256 * 1024;
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> delayMs(5, 60);
  // From the second round on the file already exists, so the wait below ends at once and the kill
  // may also land while the store is opening.
  for (int round = 0; round < 8; ++round) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      engine::Log::SetStderrEnabled(false);
      JsonFilePreferenceStore store(path);
      for (int i = 0;; ++i) {
        // Each value repeats one letter, "a" for 0, "b" for 1 and "a" again for 26, so a mix of
        // two writes shows up as a second letter.
        const char fill = static_cast<char>('a' + i % 26);
        store.SetString("Big", std::string(kValueSize, fill));
        store.SetInt("Counter", i);
      }
    }
    while (!fs::exists(path)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Confirms that the signal ended the child, which should otherwise write forever.
    ASSERT_TRUE(WIFSIGNALED(status));

    // With exceptions turned off, a torn file gives a discarded value that is no object, so the
    // failure is reported with its round.
    auto json = nlohmann::json::parse(ReadFile(path), nullptr, false);
    ASSERT_TRUE(json.is_object()) << "round " << round;
    const std::string big = json.value("Big", "");
    // Also keeps big[0] below from reading an empty string when the key is missing.
    ASSERT_EQ(big.size(), kValueSize) << "round " << round;
    EXPECT_EQ(big.find_first_not_of(big[0]), std::string::npos) << "round " << round;
  }
  // A store opened after the crashes reads the survivor and cleans up after the killed writes.
  JsonFilePreferenceStore survivor(path);
  // Temporary files of the killed children carry ids of ended processes, so opening this store
  // removes them and one file remains.
  EXPECT_EQ(survivor.GetString("Big").size(), kValueSize);
  EXPECT_EQ(FilesIn(folder.Path()).size(), 1u);
}

}  // namespace
