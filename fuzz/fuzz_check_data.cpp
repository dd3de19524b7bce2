// `gobble check-data` reads both content files as a designer left them. Whatever they hold,
// it prints "ok" and returns 0, or returns 1 with one line per problem, each naming the file;
// it never aborts and never shows a credential of the configuration.
//
// Input: the definition file, then an optional 0xFF byte and the configuration resource
// (without one, a small valid configuration is used).

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "defs/CheckData.h"

namespace fs = std::filesystem;

namespace {

fs::path g_assets;
constexpr std::string_view kAppMulti = R"({"default": {"ads-provider-type": "Noop"}})";

void WriteFile(const fs::path& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  FUZZ_CHECK(out.good(), "cannot write the input file");
}

bool StartsWith(std::string_view line, std::string_view prefix) { return line.substr(0, prefix.size()) == prefix; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  std::string pattern = (fs::temp_directory_path() / "gobble-fuzz-check-XXXXXX").string();
  FUZZ_CHECK(::mkdtemp(pattern.data()) != nullptr, "cannot create the scratch folder");
  g_assets = pattern;
  fs::create_directories(g_assets / "Config");
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(g_assets, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\xff');
  WriteFile(g_assets / "Config/metadata.json", input.substr(0, split));
  WriteFile(g_assets / "Config/AppMulti.json", split == std::string_view::npos ? kAppMulti : input.substr(split + 1));

  std::ostringstream out;
  int code = -1;
  try {
    code = CheckData::Run(g_assets.string(), out);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "escaped: %s\n", e.what());
    FUZZ_CHECK(false, "CheckData::Run threw");
  } catch (...) {
    FUZZ_CHECK(false, "CheckData::Run threw a non-standard exception");
  }
  const std::string text = out.str();
  if (code == 0) {
    FUZZ_CHECK(text == "ok\n", "a passing check printed more than ok");
    return 0;
  }
  FUZZ_CHECK(code == 1, "check-data returned neither 0 nor 1");
  FUZZ_CHECK(!text.empty() && text.back() == '\n', "a failing check printed no problem line");
  // Keys and codes are quoted on purpose; the reader's excerpt ("last read: ...") never is.
  FUZZ_CHECK(input.find("last read") != std::string_view::npos || text.find("last read") == std::string::npos,
             "a problem line quotes the JSON reader's excerpt of the file");
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    FUZZ_CHECK(StartsWith(line, "Config/metadata") || StartsWith(line, "Config/AppMulti"),
               "a problem line does not begin with the file it names");
  }
  return 0;
}
