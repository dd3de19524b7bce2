#pragma once
// The JSON reader for text from outside the program: the preference file, the content files
// and the configuration resource.
//
// Outside text may be built to hurt: nested a hundred thousand levels deep (every walk over
// the tree recurses, and the stack runs out when the tree is written or copied), many
// megabytes long, or holding a number beyond double range. Such text is refused before any
// tree exists. Messages are one line and quote nothing of the text itself, because the
// text may hold a credential.

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class JsonReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class JsonReader {
 public:
  // Far beyond any file the game writes or ships, far below what exhausts memory or stack.
  static constexpr std::size_t kMaxBytes = 16u * 1024u * 1024u;
  static constexpr int kMaxDepth = 256;

  // The tree of `text`, or JsonReadError with a message such as "syntax error at byte 12:
  // unexpected end of input", "a number is out of range at byte 40", "nested deeper than
  // 256 levels at byte 300" or "16777217 bytes is more than the 16777216 allowed".
  static nlohmann::json Parse(std::string_view text);
  static nlohmann::ordered_json ParseOrdered(std::string_view text);

  // The same limits for a reader of its own (an event-driven parse): "" when `text` may be
  // read, else the size message above.
  static std::string CheckSize(std::size_t bytes);

  // The reader's message without the excerpt of the text it quotes ("last read: ...") and
  // without its "[json.exception...]" prefix, on one line.
  static std::string CleanMessage(std::string_view message);
};

}  // namespace engine
