// The preference file is whatever the disk holds after a crash, a full disk or a hand edit.
// Opening a store on it must never throw or crash; a file that is not a JSON object within
// the reader's limits is moved aside byte for byte, and a good one is read as it is and
// written back unchanged.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzSupport.h"
#include "engine/platform/JsonReader.h"
#include "engine/prefs/JsonFilePreferenceStore.h"

namespace fs = std::filesystem;

namespace {

fs::path g_folder;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  FUZZ_CHECK(out.good(), "cannot write the input file");
}

int CountCorruptCopies(std::string* onlyContent) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(g_folder)) {
    if (entry.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0) {
      ++count;
      *onlyContent = ReadFile(entry.path());
    }
  }
  return count;
}

// What the store must answer for one stored value, by the rules of PreferenceStore.
void CheckReads(const engine::PreferenceStore& store, const std::string& key, const nlohmann::json& value) {
  FUZZ_CHECK(store.HasKey(key), "a key of the file is missing from the store");
  constexpr int32_t kDefault = -12345;
  int32_t asInt = store.GetInt(key, kDefault);
  if (value.is_number_integer() && !value.is_number_unsigned()) {
    int64_t v = value.get<int64_t>();
    bool fits = v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
    FUZZ_CHECK(asInt == (fits ? static_cast<int32_t>(v) : kDefault), "GetInt disagrees with the file");
  } else if (value.is_number_unsigned()) {
    uint64_t v = value.get<uint64_t>();
    bool fits = v <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    FUZZ_CHECK(asInt == (fits ? static_cast<int32_t>(v) : kDefault), "GetInt disagrees with the file");
  } else {
    FUZZ_CHECK(asInt == kDefault, "GetInt read a value that is not an integer");
  }
  std::string asText = store.GetString(key,
                                       "\x01"
                                       "default");
  FUZZ_CHECK(asText == (value.is_string() ? value.get<std::string>()
                                          : std::string("\x01"
                                                        "default")),
             "GetString disagrees with the file");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::KeepServices();
  fuzz::QuietLog();
  std::string pattern = (fs::temp_directory_path() / "gobble-fuzz-prefs-XXXXXX").string();
  FUZZ_CHECK(::mkdtemp(pattern.data()) != nullptr, "cannot create the scratch folder");
  g_folder = pattern;
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(g_folder, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const auto& entry : fs::directory_iterator(g_folder)) fs::remove_all(entry.path());
  const fs::path path = g_folder / "prefs.json";
  const std::string input(reinterpret_cast<const char*>(data), size);
  WriteFile(path, data, size);

  // The reader's limits (depth, size, number range) decide what counts as a good file.
  nlohmann::json expected;
  bool good = false;
  try {
    expected = engine::JsonReader::Parse(input);
    good = expected.is_object();
  } catch (const engine::JsonReadError&) {
  }

  try {
    engine::JsonFilePreferenceStore store(path);
    std::string aside;
    if (good) {
      FUZZ_CHECK(CountCorruptCopies(&aside) == 0, "a good file was moved aside");
      FUZZ_CHECK(ReadFile(path) == input, "opening the store changed a good file");
      for (const auto& [key, value] : expected.items()) CheckReads(store, key, value);
    } else {
      FUZZ_CHECK(!fs::exists(path), "a bad file was left in place");
      FUZZ_CHECK(CountCorruptCopies(&aside) == 1, "a bad file was not moved aside exactly once");
      FUZZ_CHECK(aside == input, "the copy moved aside differs from the bad file");
    }

    // One write must keep every value the file held, of whatever kind, next to the new one.
    const std::string probe =
        "\x7f"
        "fuzz-probe";
    store.SetInt(probe, 7);
    FUZZ_CHECK(store.Save(), "the write after a change failed");
    const auto written = nlohmann::json::parse(ReadFile(path), nullptr, false);
    FUZZ_CHECK(!written.is_discarded() && written.is_object(), "the written file is not a JSON object");
    nlohmann::json want = good ? expected : nlohmann::json::object();
    want[probe] = 7;
    FUZZ_CHECK(written == want, "the written file lost or changed a value");

    engine::JsonFilePreferenceStore reopened(path);
    FUZZ_CHECK(reopened.GetInt(probe) == 7, "the reopened store lost the new value");
  } catch (...) {
    FUZZ_CHECK(false, "opening or writing the preference store threw");
  }
  return 0;
}
