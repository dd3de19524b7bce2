#include "engine/platform/JsonReader.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// The library's tree builder, with the nesting counted as containers open and every fault
// turned into our one-line message with the byte it was found at.
template <class Json>
class LimitedBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
  using Base = nlohmann::detail::json_sax_dom_parser<Json>;

 public:
  explicit LimitedBuilder(Json& result) : Base(result, /*allow_exceptions=*/true) {}

  bool start_object(std::size_t elements) {
    Open();
    return Base::start_object(elements);
  }
  bool start_array(std::size_t elements) {
    Open();
    return Base::start_array(elements);
  }
  bool end_object() {
    --_depth;
    return Base::end_object();
  }
  bool end_array() {
    --_depth;
    return Base::end_array();
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) {
    // nlohmann reports "1e999" as out of range (406), quoting the number.
    if (error.id == 406) throw JsonReadError(fmt::format("a number is out of range at byte {}", position));
    throw JsonReadError(fmt::format("syntax error at byte {}: {}", position, JsonReader::CleanMessage(error.what())));
  }

 private:
  void Open() {
    if (++_depth > JsonReader::kMaxDepth) {
      throw JsonReadError(fmt::format("nested deeper than {} levels", JsonReader::kMaxDepth));
    }
  }

  int _depth = 0;
};

template <class Json>
Json ParseLimited(std::string_view text) {
  if (std::string size = JsonReader::CheckSize(text.size()); !size.empty()) throw JsonReadError(size);
  Json result;
  LimitedBuilder<Json> builder(result);
  Json::sax_parse(text.begin(), text.end(), &builder);
  return result;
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
