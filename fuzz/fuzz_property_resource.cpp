// "Config/AppMulti" and "Config/App-<profile>" come from the assets folder and may be
// hand-edited. Whatever they hold, the parser either gives property texts or raises
// EnvironmentLoadError with one line naming the file; nothing else may escape.

#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "env/EnvironmentLoadError.h"
#include "env/MapPropertySource.h"
#include "env/PropertyResourceParser.h"

namespace {

const std::string kLocation = "Config/AppMulti";

void CheckError(const EnvironmentLoadError& e, std::string_view text) {
  FUZZ_CHECK(fuzz::IsOneLineNaming(e.what(), kLocation), "the load error is not one line naming the file");
  // The reader's excerpt of the text may be a piece of a credential; profile names and keys
  // are quoted on purpose, so only an input without the words can prove it absent.
  FUZZ_CHECK(text.find("last read") != std::string_view::npos ||
                 std::string_view(e.what()).find("last read") == std::string_view::npos,
             "the load error quotes the JSON reader's excerpt");
}

// A property source over the parsed map answers every key it lists.
void CheckSource(const std::string& name, const PropertyMap& properties) {
  MapPropertySource source(name, properties);
  for (const auto& [key, value] : properties) {
    FUZZ_CHECK(source.GetProperty(key).has_value(), "a parsed key is missing from its property source");
  }
  FUZZ_CHECK(source.GetPropertyNames().size() <= properties.size(), "the source lists more names than were parsed");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::KeepServices();
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    for (const auto& [profile, properties] : PropertyResourceParser::ParseCombined(text, kLocation)) {
      CheckSource(profile, properties);
    }
  } catch (const EnvironmentLoadError& e) {
    CheckError(e, text);
  } catch (...) {
    FUZZ_CHECK(false, "ParseCombined threw something other than EnvironmentLoadError");
  }
  try {
    CheckSource("profile", PropertyResourceParser::ParseProfile(text, kLocation));
  } catch (const EnvironmentLoadError& e) {
    CheckError(e, text);
  } catch (...) {
    FUZZ_CHECK(false, "ParseProfile threw something other than EnvironmentLoadError");
  }
  return 0;
}
