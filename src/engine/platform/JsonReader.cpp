#include "engine/platform/JsonReader.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Thrown from the parser's callback to stop at the first container past the limit.
struct TooDeep {};

template <class Json>
Json ParseLimited(std::string_view text) {
  if (std::string size = JsonReader::CheckSize(text.size()); !size.empty()) throw JsonReadError(size);
  // The callback sees each container open at the depth of its parent, so a document of
  // kMaxDepth nested levels is the deepest one accepted.
  using Event = typename Json::parse_event_t;
  auto limit = [](int depth, Event event, Json&) {
    if ((event == Event::object_start || event == Event::array_start) && depth >= JsonReader::kMaxDepth) {
      throw TooDeep{};
    }
    return true;
  };
  try {
    return Json::parse(text.begin(), text.end(), limit);
  } catch (const TooDeep&) {
    throw JsonReadError(fmt::format("nested deeper than {} levels", JsonReader::kMaxDepth));
  } catch (const nlohmann::json::parse_error& e) {
    throw JsonReadError(fmt::format("syntax error at byte {}: {}", e.byte, JsonReader::CleanMessage(e.what())));
  } catch (const nlohmann::json::out_of_range&) {
    // nlohmann reports "1e999" as out_of_range, quoting the number; it is a syntax fault to us.
    throw JsonReadError("a number is beyond the range of a double");
  }
}

}  // namespace

nlohmann::json JsonReader::Parse(std::string_view text) { return ParseLimited<nlohmann::json>(text); }

nlohmann::ordered_json JsonReader::ParseOrdered(std::string_view text) {
  return ParseLimited<nlohmann::ordered_json>(text);
}

std::string JsonReader::CheckSize(std::size_t bytes) {
  if (bytes <= kMaxBytes) return "";
  return fmt::format("{} bytes is more than the {} allowed", bytes, kMaxBytes);
}

std::string JsonReader::CleanMessage(std::string_view message) {
  std::string out(message);
  const size_t prefixEnd = out.find("] ");
  if (out.rfind("[json.exception.", 0) == 0 && prefixEnd != std::string::npos) out.erase(0, prefixEnd + 2);
  // "parse error at line 1, column 66: syntax error while parsing object - invalid literal;
  //  last read: '<text>'; expected '}'": the excerpt goes, the reader's explanation stays.
  const size_t lastRead = out.find("; last read: ");
  if (lastRead != std::string::npos) {
    const size_t expected = out.rfind("; expected ");
    std::string tail = expected != std::string::npos && expected > lastRead ? out.substr(expected) : "";
    out = out.substr(0, lastRead) + tail;
  }
  // nlohmann names the position itself; ours comes first.
  if (out.rfind("parse error at ", 0) == 0) {
    const size_t colon = out.find(": ");
    if (colon != std::string::npos) out.erase(0, colon + 2);
  }
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  }
  return out;
}

}  // namespace engine
