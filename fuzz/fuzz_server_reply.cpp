// A game server's reply body reaches the game through BasedGameHttpService::DecodeMessages.
// For any body: no exception escapes, and what it decodes comes from array elements that
// are objects with "type" and "data", typed when the op code is mapped and raw otherwise.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzSupport.h"
#include "net/BasedGameHttpService.h"
#include "util/Describe.h"

namespace {

struct Score {
  int32_t score = 0;
  std::string name;
  static const zub::Fields<Score>& Describe() {
    static const zub::Fields<Score> fields{zub::Field("score", &Score::score), zub::Field("name", &Score::name)};
    return fields;
  }
};

const TwoWayMessageMapping& Mapping() {
  static TwoWayMessageMapping mapping;
  static const bool filled = (mapping.AddMapping<void, Score>("score"), true);
  (void)filled;
  return mapping;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const std::string body(reinterpret_cast<const char*>(data), size);
  std::optional<std::vector<BasedGameHttpService::Received>> received;
  try {
    received = BasedGameHttpService::DecodeMessages(body, Mapping());
  } catch (...) {
    FUZZ_CHECK(false, "DecodeMessages threw");
  }
  if (!received) return 0;

  const auto json = nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
  FUZZ_CHECK(json.is_array(), "a body that is no JSON array decoded");
  size_t complete = 0;
  for (const auto& element : json) {
    if (element.is_object() && element.contains("type") && element.contains("data")) ++complete;
  }
  FUZZ_CHECK(received->size() == complete, "decoded envelopes are not the complete elements");
  for (const auto& item : *received) {
    const bool typed = std::any_cast<Score>(&item.message.data) != nullptr;
    const bool raw = std::any_cast<nlohmann::json>(&item.message.data) != nullptr;
    FUZZ_CHECK(typed == (item.message.type == "score") && typed != raw, "data of the wrong kind");
  }
  return 0;
}
