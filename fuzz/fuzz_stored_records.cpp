// A repository's stored records are whatever the preference file holds after a hand edit or
// an older version of the game. Reading them must never throw: the records that convert
// load, the text that does not is kept aside byte for byte, and what loaded survives a
// save and a restart unchanged.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "data/DefaultRepositoryFactory.h"
#include "data/PlayerPrefsRepository.h"
#include "engine/prefs/MemoryPreferenceStore.h"

namespace {

struct Record {
  static constexpr const char* kKeySpace = "Records";
  int32_t id = 0;
  int64_t total = 0;
  double seconds = 0;
  std::string name;
  std::optional<int32_t> rank;
  std::vector<std::string> tags;
  bool done = false;

  static const zub::Fields<Record>& Describe() {
    static const zub::Fields<Record> fields{zub::Field("id", &Record::id, std::nullopt, zub::data::kIdKey),
                                            zub::Field("total", &Record::total),
                                            zub::Field("seconds", &Record::seconds),
                                            zub::Field("name", &Record::name),
                                            zub::Field("rank", &Record::rank),
                                            zub::Field("tags", &Record::tags),
                                            zub::Field("done", &Record::done)};
    return fields;
  }
  bool operator==(const Record&) const = default;
};

class Records : public zub::data::PlayerPrefsRepository<Record, int32_t> {
 public:
  static constexpr zub::data::RepositoryBean kRepositoryBean = zub::data::RepositoryBean::PlayerPrefs;
};

// NaN never equals itself; the stored form cannot hold it anyway.
bool SameRecords(const std::vector<Record>& a, const std::vector<Record>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (!(a[i] == b[i]) && !(a[i].seconds != a[i].seconds && b[i].seconds != b[i].seconds)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::KeepServices();
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  engine::MemoryPreferenceStore prefs;
  prefs.SetString(Record::kKeySpace, input);
  std::optional<std::string> asideKey;
  const int listener = engine::Log::Subscribe([&](const engine::LogMessage& m) {
    const auto at = m.text.find("is kept as ");
    if (at != std::string::npos) asideKey = m.text.substr(at + 11);
  });
  zub::data::DefaultRepositoryFactory factory([&]() -> engine::PreferenceStore& { return prefs; });

  std::vector<Record> loaded;
  try {
    loaded = factory.GetRepository<Records>()->FindAll();
  } catch (...) {
    FUZZ_CHECK(false, "reading stored records threw");
  }
  if (asideKey) {
    FUZZ_CHECK(prefs.GetString(*asideKey) == input, "the text kept aside differs from what was stored");
  } else if (!zub::data::PlayerPrefsStorage::IsBlank(input)) {
    FUZZ_CHECK(prefs.GetString(Record::kKeySpace) == input, "a readable text was changed by a read");
  }

  try {
    auto repository = factory.GetRepository<Records>();
    repository->SaveAll(loaded);
    std::vector<Record> reread = factory.GetRepository<Records>()->FindAll();
    FUZZ_CHECK(SameRecords(reread, loaded), "the loaded records did not survive a save and a restart");
  } catch (...) {
    FUZZ_CHECK(false, "saving the loaded records threw");
  }
  engine::Log::Unsubscribe(listener);
  return 0;
}
