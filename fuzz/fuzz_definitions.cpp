// The definition file ("Config/metadata") is content that designers edit by hand. Loading it
// either builds the tables or raises DefinitionError (or NullValueError) with one line
// naming the file; any other exception, or a crash, is a bug of the loader.

#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "defs/DefinitionError.h"
#include "defs/GameDefManager.h"
#include "defs/NullValueError.h"

namespace {
const std::string kLocation = "Config/metadata";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::KeepServices();
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  GameDefManager manager;
  try {
    manager.InitializeFromText(text, kLocation);
  } catch (const DefinitionError& e) {
    FUZZ_CHECK(fuzz::IsOneLineNaming(e.what(), kLocation), "the definition error is not one line naming the file");
    FUZZ_CHECK(!manager.IsLoaded(), "a failed load left tables behind");
    return 0;
  } catch (const NullValueError&) {
    FUZZ_CHECK(!manager.IsLoaded(), "a failed load left tables behind");
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "escaped: %s\n", e.what());
    FUZZ_CHECK(false, "InitializeFromText threw something other than DefinitionError or NullValueError");
  } catch (...) {
    FUZZ_CHECK(false, "InitializeFromText threw a non-standard exception");
  }
  FUZZ_CHECK(manager.IsLoaded(), "a load without an error left no tables");
  return 0;
}
